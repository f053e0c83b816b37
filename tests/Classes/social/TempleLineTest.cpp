#include <string>

#include "tests/Classes/social/SocialTest.h"

namespace velora {
namespace {

using rig::Wire;
using TempleLineTest = SocialTest;

// The temple's name is the server's: markup, brackets and the signs of the span markup in it are its letters, shown as
// written beside the line's own words, never laid out.
TEST_F(TempleLineTest, TheTemplesNameIsShownAsWritten) {
    for (const std::string name : {"Crypt<f size=\"3000\">Deep</f>", "[Crypt] of <Old>", "Crypt|link=x|<color=0xff>"}) {
        server.push(0x902C, Wire().u32(2).u32(5).str(name));
        EXPECT_NE(text("TouchChat").find(name + ": 2 of 5"), std::string::npos) << name << " in " << text("TouchChat");
    }
}

}  // namespace
}  // namespace velora
