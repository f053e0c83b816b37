#pragma once

#include <vector>

#include "velorasoft/graphics/values/Blend.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

class IImage;
class VLTexture2D;

/// Immediate-mode drawing in y-down coordinates. Nothing resets a context between draws or frames, so whoever changes
/// the colour, alpha or blend of the global one puts it back. GL thread only.
class Graphics2D {
public:
    /// The context that nodes draw with.
    static Graphics2D* getGobal();

    /// Starts white and opaque, with the blend that GL has at this moment, or will have once the quads that wait are
    /// drawn.
    Graphics2D();
    virtual ~Graphics2D() = default;

    // The colour is that of shapes; images are tinted by the render colour. The alpha applies to both.
    void setColor(float r, float g, float b, float a) { setColor(Color(r, g, b, a)); }
    void setColor(const Color& color);
    const Color& getColor() const { return color_; }
    /// The colour with only its alpha multiplied by the context's.
    Color getPremultipliedColor() const;
    void pushColor();
    void popColor();

    float getAlpha() const { return renderColor_[3]; }
    /// Returns the previous alpha.
    float setAlpha(float alpha);
    /// Returns the previous alpha.
    float mulAlpha(float factor) { return setAlpha(getAlpha() * factor); }

    /// Also replaces the alpha, which shapes pick up with the next colour.
    void setRenderColor4F(float r, float g, float b, float a);
    const float* getRenderColor4F() const { return renderColor_; }

    void setBlend(Blend blend);
    Blend getBlend() const { return blend_; }
    void pushBlend();
    void popBlend();

    void translate(float x, float y);
    void rotate(float degrees);
    void scale(float sx, float sy);
    void pushTransform();
    void popTransform();

    void cglEnable(unsigned capability);
    void cglDisable(unsigned capability);

    void drawLine(float x1, float y1, float x2, float y2);
    void drawRect(float x, float y, float w, float h);
    /// Uses the colour's own alpha, not the context's.
    void fillRect(float x, float y, float w, float h);

    // Of the following, the "draw" forms leave the outline open and the "fill" forms close it; none fills an area.
    void drawOval(float x, float y, float w, float h);
    void fillOval(float x, float y, float w, float h);
    /// Always the whole oval: the extent has no effect.
    void drawArc(float x, float y, float w, float h, float start, float extent);
    void fillArc(float x, float y, float w, float h, float start, float extent);
    void drawPolygon(const Point2D* points, int count);
    void fillPolygon(const Point2D* points, int count);

    /// Chooses the texture of the calls that name none; it must outlive them.
    void beginImage(VLTexture2D* texture);

    void drawImage(float x, float y);
    void drawImageScale(float x, float y, float sx, float sy);
    void drawImageSize(float x, float y, float w, float h);
    void drawImageRegion(float sx, float sy, float sw, float sh, float dx, float dy);
    void drawImageRegionSize(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh);
    /// The fan's positions are also its pixel coordinates in the image; the tint is that of the previous draw.
    void drawImageRegionShape(const EllipseTriangleFan& fan);

    void drawImage(VLTexture2D* texture, float x, float y);
    void drawImageScale(VLTexture2D* texture, float x, float y, float sx, float sy);
    void drawImageSize(VLTexture2D* texture, float x, float y, float w, float h);
    void drawImageRegion(VLTexture2D* texture, float sx, float sy, float sw, float sh, float dx, float dy);
    void drawImageRegionSize(VLTexture2D* texture, float sx, float sy, float sw, float sh, float dx, float dy, float dw,
                             float dh);
    void drawImageRegionShape(VLTexture2D* texture, const EllipseTriangleFan& fan);

    /// Repeats a region over a box when `loop` is set, else stretches it. The H and V forms repeat along one axis and
    /// stretch along the other.
    void drawRegionLoop(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, bool loop);
    void drawRegionLoopH(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, bool loop);
    void drawRegionLoopV(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh, bool loop);

    /// A region at its own size, placed in the box (x, y, w, h) by an `ImageAnchor`.
    void drawRegionAnchor(VLTexture2D* texture, float sx, float sy, float sw, float sh, float x, float y, float w,
                          float h, int anchor);

private:
    static Graphics2D* g_pGobal;

    Color color_;
    Blend blend_;
    std::vector<Blend> blendStack_;
    std::vector<Color> colorStack_;
    VLTexture2D* image_ = nullptr;
    float imageWidth_ = 1;
    float imageHeight_ = 1;
    float renderColor_[4] = {1, 1, 1, 1};
};

/// The context of an image. It has no render target: it draws wherever any other context would.
class BufferedGraphis2D : public Graphics2D {
public:
    explicit BufferedGraphis2D(IImage* image) : target_(image) {}

    int getWidth() const { return 0; }
    int getHeight() const { return 0; }

    void begin() {}
    void end() {}
    void clear(const Color&) {}

    /// The image's GL name.
    unsigned beginRender();

private:
    IImage* target_;
};

}  // namespace vl
