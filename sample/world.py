"""The facts of the sample's world, shared by the content builder and the server."""

ANIMATION_FPS = 12
WALK_SPEED = 220
"""Pixels a second."""
