#pragma once

namespace velora {

class SelectFriendData;

/// Hears from a friend picker.
class SelectFriendListener {
public:
    virtual ~SelectFriendListener() = default;
    /// Null when the picker was closed without a choice; an entry with the id 0 when "nobody" was chosen.
    virtual void friendSelected(SelectFriendData* data) = 0;
};

}  // namespace velora
