-- The well-formed order keys (twelve digits and one more character) on their own: the next
-- number is the greatest of them, read in one probe however many keys of other shapes sort above
-- it. The condition is the one the proposal writes, or the planner cannot use the index; the key's
-- collation cannot match patterns, so the pattern is matched byte by byte ("C").
CREATE INDEX IX_OPHarina_IdBienFormado ON V_MV_OPHarina (IdOrden) WHERE ((IdOrden::text COLLATE "C") ~ '^[0-9]{12}[^ ]$');
