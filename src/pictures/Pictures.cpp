// The icon and state lists, the banner, and the GIFs the exported pages carry.

#include "pictures/Pictures.h"

#include "pictures/EmbeddedPictures.h"
#include "pictures/PictureDrawing.h"
#include "report/ReportTree.h"

#include <QPainter>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ostero::pictures {

namespace {

// Searches the table by exact name, decodes the PNG and converts it to ARGB32 so every list holds
// one format. It rescales to size×size, ignoring the aspect ratio, only when the decoded size
// differs. A missing name or undecodable data throws, so the error surfaces on the first use of
// the list that needs it.
QImage LoadEmbedded(const char* name, const detail::TEmbeddedPicture* pictures, size_t count,
                    int size) {
    for (size_t i = 0; i < count; ++i) {
        const auto& picture = pictures[i];
        if (std::strcmp(picture.Name, name) != 0)
            continue;
        QImage image;
        if (!image.loadFromData(picture.Data, static_cast<int>(picture.Size), "PNG"))
            throw std::runtime_error(std::string("packed picture cannot be read: ") + name);
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    throw std::runtime_error(std::string("picture not packed: ") + name);
}

// A source with a Tango name is loaded at kIconSize; otherwise the picture is drawn from Drawn and
// Arg. The badge is painted over the result in both cases.
QImage MakeFrom(const detail::TIconSource& source) {
    QImage image = source.Tango ? LoadEmbedded(source.Tango, detail::kEmbeddedPictures,
                                               detail::kEmbeddedPictureCount, kIconSize)
                                : detail::DrawIcon(source.Drawn, source.Arg);
    detail::DrawBadge(image, source.Badge);
    return image;
}

QImage MakeIcon(int entry) {
    return MakeFrom(detail::IconSource(entry));
}

// A state entry with a device-state source is built the same way as an icon; every other entry is
// drawn directly.
QImage MakeStateImage(int entry) {
    if (const detail::TIconSource* source = detail::DeviceStateSource(entry))
        return MakeFrom(*source);
    return detail::DrawStateImage(entry);
}

QImage MakeToolImage(int entry) {
    return MakeFrom(detail::ToolSource(entry));
}

// Menu pictures have no drawn fallback: each one is loaded from the menu table at 24 pixels, then
// greyed when its source asks for it.
QImage MakeMenuImage(int entry) {
    const auto& source = detail::MenuSource(entry);
    QImage image = LoadEmbedded(source.Tango, detail::kEmbeddedMenuPictures,
                                detail::kEmbeddedMenuPictureCount, kMenuImageSize);
    return source.Greyed ? detail::Greyed(image) : image;
}

// Entry `entry` of a list of N pictures that `Make` draws; null outside the list. The whole
// list is made once, on its first use; QImage copies share the data.
template <int N, QImage (*Make)(int)> QImage ListEntry(int entry) {
    // The range check comes before the static list, so an out-of-range call never builds it. If
    // Make throws during the build, the static stays uninitialised and the next call tries again.
    if (entry < 0 || entry >= N)
        return {};
    static const std::array<QImage, N> list = [] {
        std::array<QImage, N> made;
        for (int i = 0; i < N; ++i)
            made[static_cast<size_t>(i)] = Make(i);
        return made;
    }();
    return list[static_cast<size_t>(entry)];
}

} // namespace

QImage IconImage(int entry) {
    return ListEntry<kIconCount, &MakeIcon>(entry);
}

QImage StateImage(int entry) {
    return ListEntry<kStateImageCount, &MakeStateImage>(entry);
}

QImage ToolImage(int entry) {
    return ListEntry<kToolImageCount, &MakeToolImage>(entry);
}

// An index outside the icon list falls through ListEntry as a null image.
QImage ImageForCode(int32_t imageCode) {
    return IconImage(report::ImageListIndex(imageCode));
}

QImage BannerImage() {
    return detail::DrawBanner();
}

QImage MenuImage(int entry) {
    return ListEntry<kMenuImageCount, &MakeMenuImage>(entry);
}

QImage MenuTopImage() {
    return detail::DrawMenuTop();
}

QImage DisabledImage(const QImage& image) {
    return detail::Greyed(image);
}

std::string IconGif(int entry) {
    const QImage icon = IconImage(entry);
    // IconImage returns null only for an entry outside the list, so null here means a bad entry.
    if (icon.isNull())
        throw std::out_of_range("icon entry " + std::to_string(entry) + " is outside 0.." +
                                std::to_string(kIconCount - 1));
    // Soft edges would blend into pink fringes on magenta: each pixel is either the icon's
    // colour or transparent.
    QImage bitmap(kIconSize, kIconSize, QImage::Format_RGB32);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // The cut-off is 128: alpha 127 becomes magenta, while alpha 128 keeps the pixel's
            // colour at full strength.
            bitmap.setPixel(x, y,
                            qAlpha(pixel) < 128 ? qRgb(0xFF, 0x00, 0xFF)
                                                : qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    }
    // With true, the magenta pixels become the GIF's transparent colour.
    return EncodeGif(bitmap, true);
}

std::string BannerGif() {
    // The banner is encoded without a transparent colour.
    return EncodeGif(BannerImage(), false);
}

} // namespace ostero::pictures
