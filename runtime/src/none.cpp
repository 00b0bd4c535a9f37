// Keeps the library non-empty before its first sources exist.
