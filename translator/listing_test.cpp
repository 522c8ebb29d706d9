// Translator tests (not written yet).
