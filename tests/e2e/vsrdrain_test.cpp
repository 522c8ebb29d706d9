// End-to-end tests: filled in with the features they cover.
