#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace ws {

class GameObject;
class Image;
struct Sprite;
class Text;
class Transform;

// The picture half of a lock panel, for children who cannot read the counts: one dot per
// needed video (filled once watched) and the locked animal's own face on the character element.
class LockPanelLook : public Behaviour {
public:
    std::vector<Ref<Image>> dots;  // as many as the largest count shown as dots
    std::shared_ptr<Sprite> dotWatched, dotToWatch;
    Ref<Image> characterPicture;                             // the character element's picture
    std::vector<std::pair<std::string, std::string>> faces;  // lock name -> picture asset
    float dotSpacing = 120;
    Ref<Transform> card;  // pops in each time the panel opens

    // `total` dots, centred, with the first `watched` filled; none when they would not fit.
    void ShowCount(int watched, int total);
    void ShowFace(const std::string& lockName);

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween pop_;
};

// The lock panel that a lock opens: it tells the video button which lock a watched video
// rewards and how, and shows the watched and needed counts.
class VideoLockHandle : public Behaviour {
public:
    static constexpr int kCategories = 5;  // character, tool, item, dress, hair colour

    GameObject* ItemPanel = nullptr;
    GameObject* VideoBtn = nullptr;
    std::vector<GameObject*> AllBtns;  // one shown at a time, by category
    Ref<GameObject> ClickedBtn;
    Ref<Text> totalCount;
    Ref<Text> Count;
    Ref<LockPanelLook> look;  // optional

    void CharLockClick();   // a character lock that counts videos
    void VideoLockClick();  // a lock one video opens, shown by its tag
    void VideoToolsClick();

    // The category element a lock's tag asks for, or -1.
    static int CategoryOf(const std::string& tag);

private:
    void SetReward(int kind);
    void ShowCategory(int index);
};

}  // namespace ws
