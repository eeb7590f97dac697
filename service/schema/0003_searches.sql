-- Version 3: searches at scale.

-- Every sort order a search offers has an index to read the page from in that order, also
-- when the search keeps to one customer's products (the "my captures" view), so a page costs
-- its rows, not a sort of every product. Sorting by owner walks the customers by login
-- (customers_login) and each one's products by id (products_owner).
CREATE INDEX products_owner_created ON products(owner_id, created_at);
CREATE INDEX products_owner ON products(owner_id);
CREATE INDEX products_url ON products(url);
-- Highest price first still puts products without a price last: the directions differ, so
-- products_price_order cannot serve it.
CREATE INDEX products_price_order_desc ON products(price_value IS NULL, price_value DESC, id DESC);

-- A generation number of what searches read. Every change that can change a search's result
-- (a product added, changed or removed, a customer's login changed or removed) adds one, in
-- the same transaction as the change, from any connection or program. A value worked out in
-- a snapshot holds exactly as long as the number read in that snapshot is still current, so
-- the service can keep totals and match sets across requests and page through a large result
-- without counting or matching it again.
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
