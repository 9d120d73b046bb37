-- Names the firm gives to the approval states (Tip 12: state code, its name) and levels (Tip 11: level, its name)
-- of a document type; the approvals dialog reads the code and the name as the second and third columns.
CREATE TABLE IF NOT EXISTS diverse (coddiverse numeric PRIMARY KEY, cod numeric, denumire varchar(100), tip numeric,
  tipdoc numeric);
