"""The sample's servers: accounts, updates and the game, in one process on loopback. See docs/sample-server.md."""
