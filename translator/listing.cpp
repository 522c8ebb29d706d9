// The translator (not built yet).
