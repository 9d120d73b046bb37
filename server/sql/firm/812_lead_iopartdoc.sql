-- A document opened again carries its partner's accounting record (TMP_IOPARTDOC) as the partner choice gives it
-- in the window: the posting of its next save reads the partner's accounts from there.
ALTER FUNCTION pkg_iesiri_sp_gotorecord(numeric) RENAME TO pkg_iesiri_sp_gotorecord_iopart;
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_sp_gotorecord_iopart(pcod);
  CALL create_qlv_temp('tmp_iopartdoc');
  DELETE FROM pg_temp.tmp_iopartdoc;
  PERFORM pkg_service_iopart_refacere('tmp_iopartdoc', 'tmp_iesiri', 'partener');
END $$;

ALTER FUNCTION pkg_intrari_sp_gotorecord(numeric) RENAME TO pkg_intrari_sp_gotorecord_iopart;
CREATE FUNCTION pkg_intrari_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_sp_gotorecord_iopart(pcod);
  CALL create_qlv_temp('tmp_iopartdoc');
  DELETE FROM pg_temp.tmp_iopartdoc;
  PERFORM pkg_service_iopart_refacere('tmp_iopartdoc', 'tmp_intrari', 'partener');
END $$;
