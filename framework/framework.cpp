// The game library; each Part lives in its own folder.
