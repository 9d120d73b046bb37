-- SAF-T code lists shared by every firm, and the firms whose stored data can be imported.
CREATE TABLE IF NOT EXISTS numsaft (codumsaft numeric PRIMARY KEY, codsaft varchar(10), name varchar(100), denumire varchar(100));
CREATE TABLE IF NOT EXISTS taxtypesaft (cod varchar(10) PRIMARY KEY, denumire varchar(200), description varchar(200), cat_buget varchar(50));
CREATE TABLE IF NOT EXISTS taxcodesaft (
  cod varchar(10) PRIMARY KEY, proctaxa numeric, denumire varchar(200), name varchar(200), randd300 varchar(10),
  tiptaxa varchar(10)
);
CREATE TABLE IF NOT EXISTS firme_rupte (codfirma numeric PRIMARY KEY, denfirma varchar(100));
CREATE OR REPLACE VIEW v_firme_rupte AS SELECT codfirma, denfirma FROM firme_rupte;
