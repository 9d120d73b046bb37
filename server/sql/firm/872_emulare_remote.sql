-- The card dialog's session number of the terminals: the last value of this sequence.
CREATE SEQUENCE IF NOT EXISTS seq_emulare_codemulare START 1;
