"""One module for each feature. All of them are loaded at start."""
