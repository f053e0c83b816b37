"""The layout language and its theme."""
