-- The planned deliveries of an order use the delivery working tables of the input documents (their positions are
-- the input family's); the columns only orders read are appended, by name, where the layout lacks them.
SELECT qlv_temp_adauga_coloane('tmp_livrtot',
                               ARRAY['stare varchar(3)', 'codcomanda1 numeric', 'cant numeric(15,5)', 'indexmaster numeric']);
SELECT qlv_temp_adauga_coloane('tmp_livr1', ARRAY['paritate numeric(15,6)']);
SELECT qlv_temp_adauga_coloane('tmp_livr', ARRAY['codcomanda numeric']);
