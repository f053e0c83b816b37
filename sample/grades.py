"""The arena's grades, shared by the content builder and the server: their names, the pictures that show them and the
marks that the rematch's and the finals' lists light for them."""

GRADES = ("Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "Legend")
"""The lowest first."""
FIRST_GRADE = 200
"""The grades' pictures are frames of "game_1" from here on, one a grade in their order."""
TIERS = {53: "I", 52: "II", 51: "III", 48: "IV", 47: "V", 46: "VI", 74: "VII"}
"""By grade in their order, the code by which the lists of players light a grade's mark, and what the mark shows: the
lists' rows name a code, and the mark whose box the code names stands lit (the boxes "dw1" to "dw7", in this order)."""
