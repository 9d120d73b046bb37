-- Input documents filled from production reporting: an article line's measurement sheet ("number/date") and its
-- internal-order link ("Ci" + the order's number) are texts, in the firm's lines and in their working tables.
ALTER TABLE intrari1
  ALTER COLUMN fisamasuratori TYPE varchar(100) USING fisamasuratori::varchar,
  ALTER COLUMN cmdint TYPE varchar(64) USING cmdint::varchar;

UPDATE qlv_temp_def
   SET coloane = regexp_replace(regexp_replace(coloane, '\mfisamasuratori numeric\M', 'fisamasuratori varchar(100)'),
                                '\mcmdint numeric\M', 'cmdint varchar(64)')
 WHERE nume IN ('tmp_intrari1', 'intrari1_man');
