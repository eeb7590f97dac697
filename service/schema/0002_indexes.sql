-- Version 2: indexes for the queries as they are asked.

-- Case rule of logins: no two customers have logins that differ only in letter case
-- (customers_login, NOCASE), but signing in takes the login exactly as it was registered.
-- That exact comparison needs an index of its own: a NOCASE index cannot serve it.
CREATE INDEX customers_login_exact ON customers(login);

-- The price order of searches puts products without a price last ("price_value IS NULL"
-- first in the ORDER BY), so only an index on that expression gives the rows in that order.
CREATE INDEX products_price_order ON products(price_value IS NULL, price_value);

-- Searches without conditions answer with the number of all products; counting a million
-- rows for every page would cost more than the page. Kept exact by the triggers below.
CREATE TABLE product_count (n INTEGER NOT NULL);
INSERT INTO product_count SELECT count(*) FROM products;
CREATE TRIGGER product_count_insert AFTER INSERT ON products BEGIN
  UPDATE product_count SET n = n + 1;
END;
CREATE TRIGGER product_count_delete AFTER DELETE ON products BEGIN
  UPDATE product_count SET n = n - 1;
END;
