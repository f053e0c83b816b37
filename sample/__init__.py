"""The sample world: the least game data and server that let every screen of the client be played."""
