-- The obligation working tables a document's lines and settlements are edited in: a cash or bank document, a
-- compensation, an accounting note and the input and output documents load theirs into the same tables of one
-- connection. Each open document keeps its own rows (create_qlv_temp): opening a compensation leaves the rows of the
-- cash document open beside it, and a lookup of another module in between leaves the document's rows in view.
UPDATE qlv_temp_def SET per_instanta = true, grup_instanta = 'DOCUMENT'
 WHERE nume IN ('tmp_general', 'tmp_obligpif', 'tmp_obligpif_initial', 'tmp_stingere', 'tmp_stingere_initial');
