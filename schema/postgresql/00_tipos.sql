-- Codes and names compare as on the suite's SQL Server and in the embedded file: without regard
-- to case (accents kept) and ignoring trailing blanks, so 'C0099 ', 'c0099' and 'C0099' are one
-- code for look-ups, uniqueness, grouping and balances. Text columns are blank-padded strings
-- (bpchar without a length: trailing blanks are insignificant in comparisons and none are added)
-- under "latino", a nondeterministic ICU collation of the second strength (case ignored, accents
-- kept). Each declared length is kept by a domain texto_N whose name carries it, so the program
-- reads a column's size from information_schema.columns. Such a collation cannot match
-- patterns: the program's LIKE runs under a deterministic one (ILIKE, "und-x-icu").
CREATE COLLATION latino (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE DOMAIN texto_1 AS bpchar COLLATE latino CHECK (length(VALUE) <= 1);
CREATE DOMAIN texto_4 AS bpchar COLLATE latino CHECK (length(VALUE) <= 4);
CREATE DOMAIN texto_5 AS bpchar COLLATE latino CHECK (length(VALUE) <= 5);
CREATE DOMAIN texto_10 AS bpchar COLLATE latino CHECK (length(VALUE) <= 10);
CREATE DOMAIN texto_13 AS bpchar COLLATE latino CHECK (length(VALUE) <= 13);
CREATE DOMAIN texto_15 AS bpchar COLLATE latino CHECK (length(VALUE) <= 15);
CREATE DOMAIN texto_20 AS bpchar COLLATE latino CHECK (length(VALUE) <= 20);
CREATE DOMAIN texto_25 AS bpchar COLLATE latino CHECK (length(VALUE) <= 25);
CREATE DOMAIN texto_30 AS bpchar COLLATE latino CHECK (length(VALUE) <= 30);
CREATE DOMAIN texto_40 AS bpchar COLLATE latino CHECK (length(VALUE) <= 40);
CREATE DOMAIN texto_50 AS bpchar COLLATE latino CHECK (length(VALUE) <= 50);
CREATE DOMAIN texto_60 AS bpchar COLLATE latino CHECK (length(VALUE) <= 60);
CREATE DOMAIN texto_100 AS bpchar COLLATE latino CHECK (length(VALUE) <= 100);
CREATE DOMAIN texto_255 AS bpchar COLLATE latino CHECK (length(VALUE) <= 255);
