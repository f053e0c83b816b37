"""A friend's invitation on the sample server, and its answer."""

from sample.server.features import friends
from sample.server.wire import Wire
from in_game import InGameTest, request

ADD, INVITATION, ANSWER = 0x2200, 0xD00D, 0x2216
ACCEPT, DECLINE = 3, 0


class FriendAnswerTest(InGameTest):
    """Dee, in the game, asks Rook, who is in the game too and nobody's friend."""

    def setUp(self):
        super().setUp()
        self.with_rook()
        for role in (self.player.role, self.rook.role):
            role[friends.Circle].friends = []

    def answer(self, inviter, reply=ACCEPT):
        self.rook.dispatch(request(ANSWER, Wire().u8(reply).u32(inviter)))
        return self.rook_writer.frames[-1][:2]

    def invite(self):
        self.player.dispatch(request(ADD, Wire().u8(0).u32(self.rook.role.id).str("").u8(friends.FRIENDS)))
        self.assertEqual([frame[0] for frame in self.rook_writer.frames], [INVITATION])

    def test_an_answer_to_one_who_asked_makes_both_friends_once(self):
        self.invite()
        self.assertEqual(self.answer(self.player.role.id), (ANSWER + 1, 0))
        self.assertEqual(self.rook.role[friends.Circle].friends, [self.player.role.id])
        self.assertEqual(self.player.role[friends.Circle].friends, [self.rook.role.id])
        # The invitation is spent: the same answer again is refused and makes nothing twice.
        self.assertEqual(self.answer(self.player.role.id), (ANSWER + 1, 1))
        self.assertEqual(self.player.role[friends.Circle].friends, [self.rook.role.id])

    def test_an_answer_to_a_role_that_never_asked_is_refused(self):
        # Ann is a role of the realm's that asked nobody; Dee asked, but Rook names Ann.
        self.invite()
        for inviter in (friends.ANN.id, 999):
            self.assertEqual(self.answer(inviter), (ANSWER + 1, 1))
        self.assertEqual(self.rook.role[friends.Circle].friends, [])
        self.assertNotIn(self.rook.role.id, friends.ANN[friends.Circle].friends)
        # A refusal leaves Dee's own invitation to be answered.
        self.assertEqual(self.answer(self.player.role.id), (ANSWER + 1, 0))

    def test_a_declined_invitation_is_spent(self):
        self.invite()
        self.assertEqual(self.answer(self.player.role.id, DECLINE), (ANSWER + 1, 0))
        self.assertEqual(self.answer(self.player.role.id), (ANSWER + 1, 1))
        self.assertEqual(self.rook.role[friends.Circle].friends, [])
