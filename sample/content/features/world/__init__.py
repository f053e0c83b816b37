"""The art of the world: sceneries, figures, effects and sounds, under the numbers of sample/looks.py."""
