-- The tax-code tables of document lines: the classification key of an input or output line (its parts as columns
-- and joined in Cod) and the declaration's tax code it gets. Filled by the administration, read by every firm.
CREATE TABLE IF NOT EXISTS taxcode_i (
  platitortva varchar(2), tipdoc varchar(2), statcomunit varchar(2), tiptranz varchar(2), tiptva varchar(2),
  tipsaft varchar(2), tvaincasare varchar(2), tipart varchar(2), cotaartzero varchar(2), proctva varchar(2),
  tvaneded varchar(2), cod varchar(40), taxa numeric
);
CREATE TABLE IF NOT EXISTS taxcode_e (
  platitortva varchar(2), statcomunit varchar(2), tiptranz varchar(2), tiptva varchar(2), tipsaft varchar(2),
  rivuvi varchar(2), tipart varchar(2), cotaartzero varchar(2), proctvadoc varchar(2), cod varchar(40), taxa numeric
);
CREATE INDEX IF NOT EXISTS taxcode_i_cod ON taxcode_i (cod);
CREATE INDEX IF NOT EXISTS taxcode_e_cod ON taxcode_e (cod);
