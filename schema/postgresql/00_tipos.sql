-- Codes and names compare without regard to case, as on the suite's SQL Server: text columns are
-- citext (LIKE on them ignores case too), each declared length kept by a domain texto_N whose
-- name carries it, so the program reads a column's size from information_schema.columns.
CREATE EXTENSION IF NOT EXISTS citext;
CREATE DOMAIN texto_1 AS citext CHECK (length(VALUE) <= 1);
CREATE DOMAIN texto_4 AS citext CHECK (length(VALUE) <= 4);
CREATE DOMAIN texto_5 AS citext CHECK (length(VALUE) <= 5);
CREATE DOMAIN texto_10 AS citext CHECK (length(VALUE) <= 10);
CREATE DOMAIN texto_13 AS citext CHECK (length(VALUE) <= 13);
CREATE DOMAIN texto_15 AS citext CHECK (length(VALUE) <= 15);
CREATE DOMAIN texto_20 AS citext CHECK (length(VALUE) <= 20);
CREATE DOMAIN texto_25 AS citext CHECK (length(VALUE) <= 25);
CREATE DOMAIN texto_30 AS citext CHECK (length(VALUE) <= 30);
CREATE DOMAIN texto_40 AS citext CHECK (length(VALUE) <= 40);
CREATE DOMAIN texto_50 AS citext CHECK (length(VALUE) <= 50);
CREATE DOMAIN texto_60 AS citext CHECK (length(VALUE) <= 60);
CREATE DOMAIN texto_100 AS citext CHECK (length(VALUE) <= 100);
CREATE DOMAIN texto_255 AS citext CHECK (length(VALUE) <= 255);
