#pragma once
// The button-picture store: forty pictures for the toolbar and task buttons, taken from the
// desktop's icon theme by their freedesktop names, with the pictures shipped in the program
// folder (Icons\<name>.png) where the theme has none. The installation may put its own
// picture 14 beside the program (ani.ico).
#include <QIcon>

namespace desk {

inline constexpr int kCustomIconPicture = 14;

class ButtonPictures {
public:
    ButtonPictures();
    const QIcon& picture(int v) const;
    // The freedesktop icon name of picture v.
    static const char* theme_name(int v);
    // Loads ProgDir\ani.ico as picture 14 when it is there.
    void LoadCustomIcon();

private:
    QIcon pictures_[40];
};

}  // namespace desk
