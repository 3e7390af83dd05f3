// Keeps the shared test library non-empty before helpers arrive.
