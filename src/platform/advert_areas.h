#pragma once
// Where the advert networks put their banners on the 1280x720 canvas. Menus
// and the level's status keep these areas clear: a banner may stand over any
// screen (it stays up until a screen hides it), and it takes the taps there.
#include <array>
#include <cmath>

#include "platform/math.h"

namespace sb {

struct AdRect {
    Vec2 centre, size;
    bool contains(Vec2 p) const { return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.y - centre.y) <= size.y / 2; }
    bool overlaps(const AdRect& o) const {
        return std::abs(centre.x - o.centre.x) * 2 < size.x + o.size.x && std::abs(centre.y - o.centre.y) * 2 < size.y + o.size.y;
    }
};

namespace adverts {
inline constexpr AdRect kBannerTopLeft{{8 + 200, 8 + 32}, {400, 64}};
inline constexpr AdRect kRectBottomLeft{{8 + 150, 720 - 8 - 125}, {300, 250}};
inline constexpr AdRect kRectBottomRight{{1280 - 8 - 150, 720 - 8 - 125}, {300, 250}};
inline constexpr std::array<AdRect, 3> kBanners{kBannerTopLeft, kRectBottomLeft, kRectBottomRight};
}  // namespace adverts

}  // namespace sb
