-- The recipe's labour lines as the labour grid shows them: the operation's code, the TPI time in hours and the
-- Gantt column.
UPDATE qlv_temp_def SET coloane = coloane || ', codextern varchar(30), tpih numeric(15,7), bara varchar(1)'
 WHERE nume = 'tmp_prodman' AND coloane NOT LIKE '%tpih%';
