-- Version 3: a generation number of what searches read.

-- Every change that can change a search's result (a product added, changed or removed, a
-- customer's login changed or removed) adds one, in the same transaction as the change, from
-- any connection or program. A total computed in a snapshot holds exactly as long as the
-- number read in that snapshot is still current, so the service can keep totals across
-- requests and page through a large result without counting it again.
CREATE TABLE search_generation (n INTEGER NOT NULL);
INSERT INTO search_generation VALUES (0);
CREATE TRIGGER search_generation_product_insert AFTER INSERT ON products BEGIN
  UPDATE search_generation SET n = n + 1;
END;
CREATE TRIGGER search_generation_product_update AFTER UPDATE ON products BEGIN
  UPDATE search_generation SET n = n + 1;
END;
CREATE TRIGGER search_generation_product_delete AFTER DELETE ON products BEGIN
  UPDATE search_generation SET n = n + 1;
END;
CREATE TRIGGER search_generation_customer_update AFTER UPDATE OF login ON customers BEGIN
  UPDATE search_generation SET n = n + 1;
END;
CREATE TRIGGER search_generation_customer_delete AFTER DELETE ON customers BEGIN
  UPDATE search_generation SET n = n + 1;
END;
