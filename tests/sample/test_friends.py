"""A friend's invitation on the sample server, its answer, and a friend made already."""

from unittest import mock

from sample.server.features import friends
from sample.server.player import Player
from sample.server.wire import Request, Wire
from in_game import InGameTest, request

ADD, INVITATION, ANSWER, HELPERS, LIST = 0x2200, 0xD00D, 0x2216, 0x430D, 0xD004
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


class FriendMadeAlreadyTest(InGameTest):
    """Dee asks those who are his friends already, and Ann, who is not yet."""

    def setUp(self):
        super().setUp()
        self.with_rook()
        self.player.role[friends.Circle].friends = [self.rook.role.id, friends.BORIN.id]
        self.rook.role[friends.Circle].friends = [self.player.role.id]
        self.later = []
        patcher = mock.patch.object(Player, "later", lambda _, _seconds, *call: self.later.append(call))
        patcher.start()
        self.addCleanup(patcher.stop)

    def ask(self, other):
        self.writer.frames.clear()
        self.player.dispatch(request(ADD, Wire().u8(0).u32(other.id).str("").u8(friends.FRIENDS)))
        ((result, words),) = [(result, body) for sent, result, body in self.writer.frames if sent == ADD + 1]
        self.assertEqual(result, 0)
        return Request.of(0, words).str()

    def helpers(self):
        """The dungeon's helpers by name, and whether each is a friend, as the game records it when he is picked."""
        self.writer.frames.clear()
        self.player.dispatch(request(HELPERS, Wire()))
        (body,) = [body for sent, _result, body in self.writer.frames if sent == HELPERS + 1]
        reader, marked = Request.of(0, body), {}
        for _ in range(reader.u8()):
            reader.u32(), reader.u8(), reader.u16(), reader.u8()
            name = reader.str()
            marked[name] = reader.u8()
            reader.u16()
        return marked

    def listed(self):
        """The names on the friend list, as the game reads them."""
        self.writer.frames.clear()
        self.player.dispatch(request(LIST, Wire().u8(friends.FRIENDS).u8(1)))
        ((result, body),) = [(result, body) for sent, result, body in self.writer.frames if sent == LIST + 1]
        self.assertEqual(result, 0)
        reader, names = Request.of(0, body), []
        self.assertEqual(reader.u8(), friends.FRIENDS)
        for _ in range(reader.u16()):
            reader.u32()
            names.append(reader.str())
            reader.u8(), reader.str(), reader.u8(), reader.u16(), reader.u8(), reader.u32(), reader.u32()
            reader.str(), reader.u8(), reader.str()
        self.assertEqual(reader.u16(), friends.LIST_LIMIT)
        return names

    def test_a_friend_made_already_is_asked_nothing_and_asks_nothing_in_return(self):
        for other in (self.rook.role, friends.BORIN):
            self.assertEqual(self.ask(other), f"{other.name} is your friend already.")
        self.assertEqual(self.rook_writer.frames, [])
        self.assertEqual(self.later, [], "no townsman asks in return")
        # Ann, who is not his friend yet, is asked and asks in return; once friends, the helpers mark her as one.
        self.assertEqual(self.helpers()["Ann"], 0)
        self.assertEqual(self.listed(), [self.rook.role.name, "Borin"])
        self.assertEqual(self.ask(friends.ANN), "You have invited Ann.")
        ((invite, _player, ann),) = self.later
        invite(_player, ann)
        self.player.dispatch(request(ANSWER, Wire().u8(ACCEPT).u32(friends.ANN.id)))
        self.addCleanup(friends.ANN[friends.Circle].friends.remove, self.player.role.id)
        self.assertEqual(self.helpers()["Ann"], 1)
        # The friend list is the one word on who is a friend now: it names her at once.
        self.assertEqual(self.listed(), [self.rook.role.name, "Borin", "Ann"])
        self.assertEqual(self.ask(friends.ANN), "Ann is your friend already.")
        self.assertEqual(len(self.later), 1)
