/*
 * Draws the system message-box icons procedurally and wraps them as HICONs. Each kind is built
 * from signed-distance shapes on a 32 x 32 grid. sample picks one colour per grid point from the
 * symbol, an outline band, the body and a drop shadow. render averages 16 samples per pixel into a
 * straight-alpha ARGB surface at the requested size. make pairs that surface with a monochrome
 * mask, so drawing goes through Icon's alpha path, and kindOf maps the system icon ids to a kind.
 */
#include "platform/gdi/MessageIcons.h"

#include "platform/gdi/Icon.h"

#include <algorithm>
#include <cmath>

namespace corvane::gdi {
namespace {

// Shapes are signed distances on a 32 x 32 design grid: negative inside,
// roughly the distance to the edge in grid units. Drawing samples each pixel
// 4 x 4 times and stacks layers (shadow, outline, body, symbol).
struct P {
    double x, y;
};

double circle(P p, P c, double r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

double ellipse(P p, P c, double rx, double ry)
{
    // k is the radius normalised per axis and equals 1 on the boundary. Scaling k - 1 by the
    // smaller radius only approximates distance; the centre of the balloon body gives -11.
    const double k = std::hypot((p.x - c.x) / rx, (p.y - c.y) / ry);
    return (k - 1.0) * std::min(rx, ry);
}

// Signed distance to the line a->b, positive on its right (for a clockwise outline: outside).
double side(P p, P a, P b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // A cross product divided by the segment length gives the perpendicular distance, signed by
    // which side of a->b the point lies on.
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// A point is inside only when all three values are negative, so the vertices must run clockwise on
// screen, as the warning and tail triangles do.
double triangle(P p, P a, P b, P c) { return std::max({side(p, a, b), side(p, b, c), side(p, c, a)}); }

double box(P p, double left, double top, double right, double bottom)
{
    return std::max({left - p.x, p.x - right, top - p.y, p.y - bottom});
}

// A stroke of width w from a to b.
double segment(P p, P a, P b, double w)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // t is the projection onto the segment, clamped to its ends, which gives the stroke round
    // caps.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) - w / 2;
}

constexpr double kOutline = 1.1;
// The shadow is the outer shape shifted down and right by this offset.
constexpr P kShadow{1.6, 1.6};

double balloon(P p)
{
    const double body = ellipse(p, {15.5, 13.0}, 14.0, 11.0);
    const double tail = triangle(p, {8.0, 20.0}, {14.0, 22.5}, {6.5, 30.0});
    return std::min(body, tail);
}

double outerShape(MessageIcons::Kind k, P p)
{
    switch (k) {
    case MessageIcons::Kind::Error: return circle(p, {15.5, 15.5}, 14.0);
    case MessageIcons::Kind::Warning: return triangle(p, {15.5, 1.5}, {30.0, 28.5}, {1.0, 28.5});
    // Information and Question both use the speech balloon.
    default: return balloon(p);
    }
}

double symbol(MessageIcons::Kind k, P p)
{
    switch (k) {
    case MessageIcons::Kind::Error:
        return std::min(segment(p, {10.5, 10.5}, {20.5, 20.5}, 3.6), segment(p, {20.5, 10.5}, {10.5, 20.5}, 3.6));
    case MessageIcons::Kind::Warning:
        return std::min(segment(p, {15.5, 10.0}, {15.5, 19.0}, 3.4), circle(p, {15.5, 23.8}, 1.9));
    case MessageIcons::Kind::Information:
        return std::min({circle(p, {15.5, 6.5}, 2.1), box(p, 14.0, 10.0, 17.2, 19.5), box(p, 12.0, 10.0, 17.2, 11.4),
                         box(p, 12.0, 18.5, 19.0, 20.0)});
    case MessageIcons::Kind::Question: {
        // The hook: a ring open towards the lower left, then the stem and the dot.
        const P c{15.5, 9.0};
        // Distance to a ring of radius 3.6 with half-thickness 1.6.
        const double ring = std::abs(std::hypot(p.x - c.x, p.y - c.y) - 3.6) - 1.6;
        const bool open = p.x < c.x && p.y > c.y;
        // 1e9 stands for "far outside", so min ignores the removed lower-left quarter.
        const double hook = open ? 1e9 : ring;
        const double stem = std::min(segment(p, {15.5, 12.6}, {15.5, 16.0}, 3.2),
                                     segment(p, {17.2, 11.8}, {15.5, 13.2}, 3.2));
        return std::min({hook, stem, circle(p, {15.5, 20.0}, 1.8)});
    }
    }
    return 1e9;
}

struct Rgba {
    double r, g, b, a;
};

Rgba sample(MessageIcons::Kind k, P p)
{
    const Rgba none{0, 0, 0, 0};
    // The defaults give the balloon kinds a white body, black edge and blue mark; Error and
    // Warning replace them, and Warning keeps the black edge.
    Rgba bodyColour{255, 255, 255, 1}, edge{0, 0, 0, 1}, mark{0, 0, 255, 1};
    switch (k) {
    case MessageIcons::Kind::Error:
        bodyColour = {255, 0, 0, 1};
        edge = {128, 0, 0, 1};
        mark = {255, 255, 255, 1};
        break;
    case MessageIcons::Kind::Warning:
        bodyColour = {255, 255, 0, 1};
        mark = {0, 0, 0, 1};
        break;
    default: break;
    }
    const double outer = outerShape(k, p);
    if (outer <= 0) {
        if (symbol(k, p) <= 0)
            return mark;
        // The symbol wins, then points within kOutline of the edge: outer = -0.5 is drawn as edge
        // and -2 as body.
        return outer > -kOutline ? edge : bodyColour;
    }
    // The shadow falls only outside the shape, so it never darkens the icon itself.
    if (outerShape(k, {p.x - kShadow.x, p.y - kShadow.y}) <= 0)
        return {0, 0, 0, 0.35};
    return none;
}

}  // namespace

std::shared_ptr<Surface> MessageIcons::render(Kind kind, int size)
{
    if (size < 8 || size > 256)
        return nullptr;
    auto out = Surface::create(size, size);
    if (!out)
        return nullptr;
    constexpr int kSub = 4;
    // Maps pixels onto the 32-unit grid; at size 16, each pixel's samples sit at 2 * (x + 0.125),
    // 2 * (x + 0.375), and so on.
    const double scale = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = out->scanline(y);
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const P p{(x + (sx + 0.5) / kSub) * scale, (y + (sy + 0.5) / kSub) * scale};
                    const Rgba c = sample(kind, p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const double n = kSub * kSub;
            // Surfaces hold straight (not premultiplied) colour with alpha.
            const double alpha = a / n;
            auto channel = [&](double v) {
                // Dividing by the summed alpha undoes the premultiply. For example, 8 opaque red
                // samples and 8 empty ones give channel 255 and A = lround(127.5) = 128.
                return static_cast<std::uint32_t>(std::lround(alpha > 0 ? std::clamp(v / a, 0.0, 255.0) : 0.0));
            };
            const auto A = static_cast<std::uint32_t>(std::lround(alpha * 255));
            row[x] = (A << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return out;
}

HICON MessageIcons::make(Kind kind, int size)
{
    auto colour = render(kind, size);
    auto mask = Surface::create(size, size, Surface::Format::Monochrome);
    // Returns null when the size is out of range or a surface cannot be made.
    if (!colour || !mask)
        return nullptr;
    // An all-clear AND mask: the alpha channel decides what shows.
    return Icon::add(std::make_unique<Icon>(std::move(colour), std::move(mask), true, Point{}));
}

bool MessageIcons::kindOf(WORD id, Kind& kind)
{
    // Any other id returns false and leaves kind unchanged.
    switch (id) {
    case 32513: kind = Kind::Error; return true;        // IDI_HAND
    case 32514: kind = Kind::Question; return true;     // IDI_QUESTION
    case 32515: kind = Kind::Warning; return true;      // IDI_EXCLAMATION
    case 32516: kind = Kind::Information; return true;  // IDI_ASTERISK
    default: return false;
    }
}

}  // namespace corvane::gdi
