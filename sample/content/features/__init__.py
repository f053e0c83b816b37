"""One module per feature. Each is found and run by the build, in a process of its own."""
