-- The columns a data view offers to its supplementary columns: the view's own tables (the registry below, by
-- the view's save name) and the tables joined to it, gathered from the catalogue into TMP_LIST_COLS.

-- The tables a view reads, each with the alias its SQL gives it, by the view's save name (any case).
CREATE TABLE list_view_tables (
  viewname varchar(200) NOT NULL,
  ordine numeric NOT NULL DEFAULT 0,
  tabla varchar(100) NOT NULL,
  alias varchar(100),
  PRIMARY KEY (viewname, ordine)
);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_list_cols', NULL, 'tabla varchar(100), coloana varchar(201), tipcol varchar(30), lungime numeric');

-- The type name and length a column shows in the editor (the names the clients have always shown).
CREATE FUNCTION qlv_list_tipcol(ptip varchar) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN ptip IN ('numeric', 'integer', 'smallint', 'bigint', 'real', 'double precision') THEN 'NUMBER'
    WHEN ptip IN ('date') OR ptip LIKE 'timestamp%' OR ptip LIKE 'time %' THEN 'DATE'
    WHEN ptip = 'bytea' THEN 'BLOB'
    WHEN ptip = 'text' THEN 'CLOB'
    ELSE 'VARCHAR2' END
$$;

-- The list of tables: "TABLE ALIAS,TABLE2 ALIAS2" (the alias may be left out). The previous one is kept
-- aside and restored by pkg_list_struct_settablespecfromrezerva.
CREATE FUNCTION pkg_list_struct_settablespecrezerva(ptabele varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('LIST_TABLESPEC_REZ', qlv_get_global('LIST_TABLESPEC'));
  PERFORM qlv_set_global('LIST_TABLESPEC', ptabele);
END $$;

CREATE FUNCTION pkg_list_struct_settablespecfromrezerva() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('LIST_TABLESPEC', qlv_get_global('LIST_TABLESPEC_REZ'));
  PERFORM qlv_set_global('LIST_TABLESPEC_REZ', NULL);
END $$;

-- Fills TMP_LIST_COLS with the columns of every table of that list, in its order: TABLA the table,
-- COLOANA alias.column, all in capitals. A name that is not an identifier is refused; an unknown table adds
-- nothing.
CREATE FUNCTION pkg_list_struct_adunacoloanele() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  item text;
  parts text[];
  t varchar;
  a varchar;
BEGIN
  DELETE FROM pg_temp.tmp_list_cols;
  FOREACH item IN ARRAY string_to_array(COALESCE(qlv_get_global('LIST_TABLESPEC'), ''), ',') LOOP
    item := trim(item);
    CONTINUE WHEN item = '';
    parts := regexp_split_to_array(item, '\s+');
    t := lower(parts[1]);
    a := lower(COALESCE(parts[2], parts[1]));
    IF array_length(parts, 1) > 2 OR NOT qlv_identificator_valid(t) OR NOT qlv_identificator_valid(a) THEN
      PERFORM qlv_eroare(format('Tabela de JOIN invalida: "%s"', item));
    END IF;
    INSERT INTO pg_temp.tmp_list_cols (tabla, coloana, tipcol, lungime)
    SELECT upper(t), upper(a) || '.' || upper(c.column_name), qlv_list_tipcol(c.data_type),
           LEAST(4000, COALESCE(c.character_maximum_length, c.numeric_precision, 0))
      FROM information_schema.columns c
     WHERE c.table_schema = current_schema() AND c.table_name = t
     ORDER BY c.ordinal_position;
  END LOOP;
END $$;

-- The view's own columns, from the tables the registry names for it.
CREATE FUNCTION pkg_list_struct_adunacoloanelexview(pview varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_list_struct_settablespecrezerva(
    (SELECT string_agg(tabla || ' ' || COALESCE(NULLIF(trim(alias), ''), tabla), ',' ORDER BY ordine)
       FROM list_view_tables WHERE upper(viewname) = upper(trim(pview))));
  PERFORM pkg_list_struct_adunacoloanele();
  PERFORM pkg_list_struct_settablespecfromrezerva();
END $$;
