-- Version 1 of the reference service's database.
-- Times are seconds since the epoch (UTC). Texts are UTF-8 as received; templates and images
-- are stored as the decoded bytes (BLOB), never in their decimal-text wire form.

CREATE TABLE customers (
  id          INTEGER PRIMARY KEY,
  login       TEXT NOT NULL,
  public_guid TEXT NOT NULL UNIQUE,
  verifier    TEXT NOT NULL,           -- salted PBKDF2 verifier of the received password hash
  fname       TEXT NOT NULL DEFAULT '',
  lname       TEXT NOT NULL DEFAULT '',
  country     TEXT NOT NULL DEFAULT '',
  state       TEXT NOT NULL DEFAULT '',
  zip         TEXT NOT NULL DEFAULT '',
  email       TEXT NOT NULL DEFAULT '',
  created_at  INTEGER NOT NULL
);
-- User ids differing only in letter case would be mistaken for each other by people.
CREATE UNIQUE INDEX customers_login ON customers(login COLLATE NOCASE);
CREATE INDEX customers_email ON customers(email COLLATE NOCASE);

CREATE TABLE sessions (
  guid        TEXT PRIMARY KEY,
  customer_id INTEGER NOT NULL REFERENCES customers(id) ON DELETE CASCADE,
  created_at  INTEGER NOT NULL,
  last_seen   INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX sessions_last_seen ON sessions(last_seen);
CREATE INDEX sessions_customer ON sessions(customer_id);

CREATE TABLE products (
  id          INTEGER PRIMARY KEY,
  owner_id    INTEGER NOT NULL REFERENCES customers(id) ON DELETE CASCADE,
  name        TEXT NOT NULL,
  description TEXT NOT NULL,
  url         TEXT NOT NULL,
  price       TEXT NOT NULL,
  price_value REAL,                    -- the first number of the price text; NULL when none
  data_tpl    BLOB NOT NULL,
  image       BLOB NOT NULL,
  review      TEXT NOT NULL,
  other_data  TEXT NOT NULL,
  category    TEXT NOT NULL,
  image_url   TEXT NOT NULL,
  has_coupon  INTEGER NOT NULL DEFAULT 0,
  created_at  INTEGER NOT NULL
);
CREATE INDEX products_owner_name ON products(owner_id, name);
CREATE INDEX products_created ON products(created_at);
CREATE INDEX products_price ON products(price_value);
CREATE INDEX products_name ON products(name COLLATE NOCASE);

CREATE TABLE product_tags (
  product_id  INTEGER NOT NULL REFERENCES products(id) ON DELETE CASCADE,
  position    INTEGER NOT NULL,
  tag         TEXT NOT NULL,
  PRIMARY KEY (product_id, position),
  UNIQUE (product_id, tag)
) WITHOUT ROWID;

-- Full-text index over the three searchable fields, kept in step by the triggers below.
CREATE VIRTUAL TABLE products_fts USING fts5(
  name, description, review,
  content='products', content_rowid='id',
  tokenize='unicode61 remove_diacritics 2'
);

CREATE TRIGGER products_fts_insert AFTER INSERT ON products BEGIN
  INSERT INTO products_fts(rowid, name, description, review)
  VALUES (new.id, new.name, new.description, new.review);
END;

CREATE TRIGGER products_fts_delete AFTER DELETE ON products BEGIN
  INSERT INTO products_fts(products_fts, rowid, name, description, review)
  VALUES ('delete', old.id, old.name, old.description, old.review);
END;

CREATE TRIGGER products_fts_update AFTER UPDATE OF name, description, review ON products BEGIN
  INSERT INTO products_fts(products_fts, rowid, name, description, review)
  VALUES ('delete', old.id, old.name, old.description, old.review);
  INSERT INTO products_fts(rowid, name, description, review)
  VALUES (new.id, new.name, new.description, new.review);
END;

-- Templates are keyed by the page address without scheme and query; host is its part before
-- the first "/", so a site's templates also serve its other pages.
CREATE TABLE url_templates (
  id          INTEGER PRIMARY KEY,
  url         TEXT NOT NULL,
  host        TEXT NOT NULL,
  owner_id    INTEGER NOT NULL REFERENCES customers(id) ON DELETE CASCADE,
  template    BLOB NOT NULL,
  created_at  INTEGER NOT NULL,
  UNIQUE (url, template)
);
CREATE INDEX url_templates_host ON url_templates(host COLLATE NOCASE, created_at);

CREATE TABLE user_groups (
  id          INTEGER PRIMARY KEY,
  owner_id    INTEGER NOT NULL REFERENCES customers(id) ON DELETE CASCADE,
  name        TEXT NOT NULL,
  UNIQUE (owner_id, name)
);

CREATE TABLE group_members (
  group_id    INTEGER NOT NULL REFERENCES user_groups(id) ON DELETE CASCADE,
  position    INTEGER NOT NULL,
  member      TEXT NOT NULL,
  PRIMARY KEY (group_id, position)
) WITHOUT ROWID;
