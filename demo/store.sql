-- Demo store of the data-access stand-in: databases, users and their rights per database.
-- Passwords are kept only as libsodium crypto_pwhash_str hashes
-- (quelbor-hash-password, typed at its prompt).
PRAGMA foreign_keys = ON;
-- Write-ahead log: a program reading the store never holds up the journal's writes.
PRAGMA journal_mode = WAL;

CREATE TABLE bases (
  nom   TEXT PRIMARY KEY COLLATE NOCASE,
  titre TEXT NOT NULL
);

CREATE TABLE utilisateurs (
  nom       TEXT PRIMARY KEY,  -- in upper case
  empreinte TEXT NOT NULL      -- crypto_pwhash_str
);

CREATE TABLE droits (
  utilisateur TEXT NOT NULL REFERENCES utilisateurs (nom),
  base        TEXT NOT NULL REFERENCES bases (nom),
  droit       TEXT NOT NULL,
  valeur      INTEGER NOT NULL,
  PRIMARY KEY (utilisateur, base, droit)
);

-- Sign-ins, database openings and disconnections, and refused sign-ins ("refus mot de passe",
-- "refus utilisateur inconnu", "refus base inconnue", "refus sans droits"), newest last.
CREATE TABLE journal (
  moment      TEXT NOT NULL,
  utilisateur TEXT NOT NULL,
  base        TEXT,
  evenement   TEXT NOT NULL
);

INSERT INTO bases (nom, titre) VALUES
  ('ESPPADOM_PROD', ' - Production'),
  ('ESPPADOM_FORMATION', ' - Formation'),
  ('ESPPADOM_RECETTE', ' - Recette');

INSERT INTO utilisateurs (nom, empreinte) VALUES
  ('SUPERVISEURGEN', '$argon2id$v=19$m=65536,t=2,p=1$TjQiURQAm/WlKik5E2tTOA$jhT8to9HAI6fTPCW+qBPVo3Temu4+0zlBNfVIVr/M8c'),
  ('DUPONT', '$argon2id$v=19$m=65536,t=2,p=1$RODH1ORzFLmI/7QOdKQ55Q$FdU+OCpe/mGbcdc3HbclZw3NqocbTvizwVVkr75cjrw'),
  ('MARTIN', '$argon2id$v=19$m=65536,t=2,p=1$QzQmzP/lPKh3tiSUOzFfng$lKiwVuVxvz/qMZsv9UIk72UKZUPhuP8xoRXsHjVFvdc'),
  ('LEROY', '$argon2id$v=19$m=65536,t=2,p=1$V/E0Lo4N9iWzpQnGbR6Uvw$Ie/sDKrjTvbxD122tAwEcBBRRdDP0tibBaI64leRsIU');

INSERT INTO droits (utilisateur, base, droit, valeur) VALUES
  -- The administrator: both modules everywhere; DROITS is held already at level 1.
  ('SUPERVISEURGEN', 'ESPPADOM_PROD', 'Accords', 2),
  ('SUPERVISEURGEN', 'ESPPADOM_PROD', 'Exports', 2),
  ('SUPERVISEURGEN', 'ESPPADOM_PROD', 'Quitter', 1),
  ('SUPERVISEURGEN', 'ESPPADOM_PROD', 'DROITS', 1),
  ('SUPERVISEURGEN', 'ESPPADOM_FORMATION', 'Accords', 2),
  ('SUPERVISEURGEN', 'ESPPADOM_FORMATION', 'Exports', 2),
  ('SUPERVISEURGEN', 'ESPPADOM_RECETTE', 'Accords', 2),
  ('SUPERVISEURGEN', 'ESPPADOM_RECETTE', 'Exports', 2),
  -- Import only on production, export only in training.
  ('DUPONT', 'ESPPADOM_PROD', 'Accords', 1),
  ('DUPONT', 'ESPPADOM_PROD', 'Exports', 0),
  ('DUPONT', 'ESPPADOM_FORMATION', 'Accords', 0),
  ('DUPONT', 'ESPPADOM_FORMATION', 'Exports', 2),
  -- No module on production (only Quitter, even at level 0), both in training.
  ('MARTIN', 'ESPPADOM_PROD', 'Accords', 0),
  ('MARTIN', 'ESPPADOM_PROD', 'Exports', 0),
  ('MARTIN', 'ESPPADOM_PROD', 'Quitter', 0),
  ('MARTIN', 'ESPPADOM_FORMATION', 'Accords', 2),
  ('MARTIN', 'ESPPADOM_FORMATION', 'Exports', 2),
  -- Only the acceptance database: the others refuse this user.
  ('LEROY', 'ESPPADOM_RECETTE', 'Exports', 1);
