// Intentionally empty: lets a library be defined before its folder has sources.
