"""Stories: the client tells when one has ended, and the end of the meadow's legend brings its epilogue."""

from sample.server.kit import *

STORY_START, STORY_OVER = 0x9021, 0x9022
EPILOGUE = "epilogue"


@dataclass
class Chronicle:
    stories_seen: int = 0


@handles(STORY_OVER)
def story_over(player, _request):
    chronicle = player.role[Chronicle]
    chronicle.stories_seen += 1
    if chronicle.stories_seen == 1:
        # The byte 0 marks a story that the role sees for the first time.
        player.send(STORY_START, Wire().str(EPILOGUE).u8(0))
