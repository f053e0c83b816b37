"""The check that every place of purchase has its row in the table by which a lost purchase is told."""

import unittest

import tools_under_test

purchase_places = tools_under_test.load("purchase-places")

_TABLE = """
const PlaceOfPurchase kPlaces[] = {
    {lanterns, "LanternShopUI::buy", LanternBuyNetMsg::kRequest, coins, bag},
};
"""

_SHOP = """
namespace velora {
namespace {

LanternBuyNetMsg* purchase(uint32_t id) {
    return new LanternBuyNetMsg(id);
}

}  // namespace

void LanternShopUI::buy(uint32_t id) {
    request(new LanternBuyNetMsg(id));
}

void LanternShopUI::buyAgain(uint32_t id) {
    request(purchase(id));  // through a helper of the file
}

}  // namespace velora
"""

_MESSAGES = """
class LanternBuyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7A30;
    static constexpr uint16_t kResponse = 0x7A31;
    bool isPurchase() const override { return true; }
};

class LanternOilNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7A32;
    static constexpr uint16_t kResponse = 0x7A33;
    bool isPurchase() const override { return true; }
};
"""

_DOOR = "const ChangedStores kChanging[] = {\n    {LanternOilNetMsg::kRequest, {bag}},\n};\n"


def _tree(table=_TABLE, door=_DOOR):
    return {
        "Classes/shop/PurchaseOutcome.cpp": table,
        "Classes/net/requests/AskedAgainOnLoss.cpp": door,
        "Classes/lanterns/LanternShopUI.cpp": _SHOP,
        "Classes/lanterns/LanternMessages.h": _MESSAGES,
    }


class PurchasePlacesTest(unittest.TestCase):
    def test_a_place_of_purchase_without_a_row_fails_until_the_table_names_it(self):
        status, said = tools_under_test.check_tree(purchase_places, _tree())
        self.assertEqual(status, 1)
        self.assertIn(
            "LanternShopUI::buyAgain in Classes/lanterns/LanternShopUI.cpp makes a purchase and has no row in the table "
            "of the places of purchase",
            said,
        )
        self.assertNotIn("LanternShopUI::buy in", " ".join(said))
        again = _TABLE.replace(
            "};", '    {lanternsAgain, "LanternShopUI::buyAgain", LanternBuyNetMsg::kRequest, coins, bagOrMail},\n};'
        )
        self.assertEqual(
            tools_under_test.check_tree(purchase_places, _tree(again)), (0, ["2 places of purchase; without a row: 0"])
        )

    def test_a_purchase_that_no_table_holds_fails(self):
        again = _TABLE.replace(
            "};", '    {lanternsAgain, "LanternShopUI::buyAgain", LanternBuyNetMsg::kRequest, coins, bag},\n};'
        )
        status, said = tools_under_test.check_tree(purchase_places, _tree(again, door=""))
        self.assertEqual(status, 1)
        self.assertIn(
            "LanternOilNetMsg spends money or diamonds, and neither the places of purchase nor the door's table holds it",
            said,
        )

    def test_every_place_of_purchase_of_the_game_has_its_row(self):
        status, said = tools_under_test.run(purchase_places, ["--check"])
        self.assertEqual(status, 0, "\n".join(said))
        self.assertIn(
            "ItemDetaiFuction::npcTradebuyItem",
            " ".join(place for place, _path in purchase_places.places_of_purchase()),
        )


if __name__ == "__main__":
    unittest.main()
