"""Pictures and sounds: taken from the art package, or drawn here."""
