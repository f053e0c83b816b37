"""What a portal says of the map beyond it."""

from sample.content.kit import *

texts(40, {100: ["(Capital)", "(Safe)", "(Players may fight)"]})
