"""Builds the sample's resource tree. See docs/sample.md."""
