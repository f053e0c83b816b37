-- Runs once, after the downloaded packs have been mounted.

Sample = {}

-- Every build starts with some channel's SDK. Dropping it gives the game's own login and registration pages.
local OWN_CHANNEL = 0
if PublicConst:getInstance():getChannelId() == OWN_CHANNEL then
    ThirdSdkMgr:instance():clean()
end

-- Stands in for a screen that the full game draws with a script of its own. The notice is the overlay's banner in the
-- middle of the screen, for the one-line warning hangs just below the top, over the tabs of the window whose tab
-- asked for the screen.
function Sample.absent(screen)
    local overlay = (velora and velora.TopMessage or TopMessage):getInstance()
    overlay:setInfo(screen .. " is not part of the sample.")
end
