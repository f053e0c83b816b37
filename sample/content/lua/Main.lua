-- Runs once, after the downloaded packs have been mounted.

Sample = {}

-- Every build starts with some channel's SDK. Dropping it gives the game's own login and registration pages.
local OWN_CHANNEL = 0
if PublicConst:getInstance():getChannelId() == OWN_CHANNEL then
    ThirdSdkMgr:instance():clean()
end

local WARNING_COLOUR = 0xffd070
local WARNING_SECONDS = 2

-- Stands in for a screen that the full game draws with a script of its own.
function Sample.absent(screen)
    local overlay = (velora and velora.TopMessage or TopMessage):getInstance()
    overlay:setWarning(screen .. " is not part of the sample.", WARNING_COLOUR, WARNING_SECONDS)
end
