-- Display text of one record, for lookups: the expression is a list of the table's columns joined by
-- "||';'||" or "|| Chr(13) ||". It comes from the client, so it may hold nothing else.

-- Persons of the firm (a user's person is found by LOGONNAME = the user's code).
CREATE TABLE npers (
  codpers numeric PRIMARY KEY,
  logonname numeric,
  nume varchar(100),
  prenume varchar(100),
  cnp varchar(13)
);

CREATE FUNCTION pkg_decode_dodecode(quelvar_result INOUT varchar, ptabela INOUT varchar, pcamp INOUT varchar,
                                    pexpresie INOUT varchar, pcod INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tabela regclass;
  n varchar := lower(trim(ptabela));
  parte text;
  lista text := '';
  coloane name[];
BEGIN
  quelvar_result := NULL;
  IF n ~ '^[a-z_][a-z0-9_$#]*\.[a-z_][a-z0-9_$#]*$' THEN
    IF split_part(n, '.', 1) NOT IN (current_schema(), 'qlvadmin') THEN
      PERFORM qlv_eroare(format('Tabela %s nu este a firmei', upper(n)));
    END IF;
    tabela := to_regclass(format('%I.%I', split_part(n, '.', 1), split_part(n, '.', 2)));
  ELSIF qlv_identificator_valid(n) THEN
    tabela := to_regclass(quote_ident(n));   -- the firm's table, else the administration's
  ELSE
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(ptabela, 'NULL')));
  END IF;
  IF tabela IS NULL THEN
    RETURN;
  END IF;
  SELECT array_agg(attname) INTO coloane FROM pg_attribute WHERE attrelid = tabela AND attnum > 0 AND NOT attisdropped;
  IF NOT qlv_identificator_valid(trim(pcamp)) OR NOT lower(trim(pcamp)) = ANY (coloane) THEN
    PERFORM qlv_eroare(format('Campul %s nu exista in %s', COALESCE(pcamp, 'NULL'), upper(n)));
  END IF;
  IF pexpresie IS NULL OR trim(pexpresie) = '' THEN
    PERFORM qlv_eroare('Lipseste expresia de afisat');
  END IF;
  FOREACH parte IN ARRAY string_to_array(pexpresie, '||') LOOP
    parte := trim(parte);
    IF parte = '' || chr(39) || ';' || chr(39) THEN
      lista := lista || ' || '';''';
    ELSIF lower(parte) ~ '^chr\s*\(\s*13\s*\)$' THEN
      lista := lista || ' || chr(13)';
    ELSIF qlv_identificator_valid(parte) AND lower(parte) = ANY (coloane) THEN
      lista := lista || format(' || COALESCE(%I::text, '''')', lower(parte));
    ELSE
      PERFORM qlv_eroare(format('Expresie de afisat invalida: "%s"', pexpresie));
    END IF;
  END LOOP;
  EXECUTE format('SELECT %s FROM %s WHERE %I = $1 LIMIT 1', substr(lista, 5), tabela, lower(trim(pcamp)))
    INTO quelvar_result USING pcod;
END $$;
