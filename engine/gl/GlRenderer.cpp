/*
 * Draws textured triangles through OpenGL ES 2, gathering them in memory and sending them in as
 * few draw calls as their order allows. Draw calls append vertices and indices to batches; a flush
 * uploads both arrays, performs a pending clear and then draws the batches in order. Anything that
 * changes the target, reads pixels or deletes a texture still waiting to be drawn must flush
 * first. GL copies of pictures belong to their textures and are tracked in a registry shared with
 * the renderer, so either side may go first. Every call that reaches GL needs the context current.
 */
#include "engine/gl/GlRenderer.h"

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <utility>

namespace tb {

namespace {

// Indices are 16-bit and count from the batch's first vertex, so a batch can address vertices 0 to
// 65535.
constexpr int MAX_BATCH_VERTICES = std::numeric_limits<uint16_t>::max() + 1;

// Positions arrive in output pixels with y down, and u_scale is 2 / size. On an output 800 wide, x
// = 400 becomes 400 * 2 / 800 - 1 = 0, the middle; y = 0 becomes 1, the top.
const char* const VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position.x * u_scale.x - 1.0, 1.0 - a_position.y * u_scale.y, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// ES 2 does not oblige fragment shaders to support high precision, hence the fallback.
const char* const FRAGMENT_SHADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

enum Attribute : GLuint { POSITION = 0, TEX_COORD = 1, COLOR = 2 };

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) {
        log("GL: cannot make a shader: is a context current on this thread?");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
    log("GL: a shader does not compile: %s", text);
    glDeleteShader(shader);
    return 0;
}

// Returns 0, with the reason logged, when a shader or the program fails. The caller owns the
// program.
GLuint link(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Locations take effect only at linking, so they are bound before it; flush then uses the
        // fixed numbers without asking GL for them.
        glBindAttribLocation(program, POSITION, "a_position");
        glBindAttribLocation(program, TEX_COORD, "a_texCoord");
        glBindAttribLocation(program, COLOR, "a_color");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[512] = {};
            glGetProgramInfoLog(program, sizeof(text) - 1, nullptr, text);
            log("GL: the shaders do not link: %s", text);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a program lives on until the program is deleted, so the names can be
    // given up on success as well.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

// Returns 0 when GL refuses. Null pixels reserve storage with undefined contents, as a page needs.
// The new texture stays bound, which is harmless to drawing because flush binds one for each
// batch.
GLuint makeTexture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures of any size, without mipmaps: what ES 2 allows of a side that is not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A host may have left a wider alignment: at 8, a row of 3 pixels (12 bytes) would be read as
    // 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() == GL_NO_ERROR) return texture;
    glDeleteTextures(1, &texture);
    return 0;
}

bool sameClip(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

} // namespace

struct GlTextureData;

// Held jointly by the renderer and each GlTextureData, so a texture destroyed after the renderer
// can still look here and find the owner gone.
struct GlRenderer::Registry {
    GlRenderer* owner = nullptr; // null once the renderer is gone
    std::unordered_set<GlTextureData*> live;
    int uploads = 0;
    uint64_t nextSerial = 1;
};

// The GL copy of one picture, owned by the Texture; deleted with it or with the renderer, and
// forgotten with a lost context (id 0: upload again).
struct GlTextureData : Texture::BackendData {
    // The serial is read through the member, since r has been moved from by then; this relies on
    // registry being declared before serial.
    explicit GlTextureData(std::shared_ptr<GlRenderer::Registry> r)
        : registry(std::move(r)), serial(registry->nextSerial++) {
        registry->live.insert(this);
    }
    ~GlTextureData() override {
        // The renderer's destructor has already deleted the GL texture and emptied the live set.
        if (!registry->owner) return;
        if (id) {
            // Batches waiting to draw this texture must be drawn while its name is still valid.
            registry->owner->textureGoing(id);
            glDeleteTextures(1, &id);
        }
        registry->live.erase(this);
    }
    GlTextureData(const GlTextureData&) = delete;
    GlTextureData& operator=(const GlTextureData&) = delete;

    std::shared_ptr<GlRenderer::Registry> registry;
    uint64_t serial;
    GLuint id = 0;
    size_t bytes = 0;
};

// After a lost context the page no longer owns its names: deleting them could hit objects of the
// new context that were given the same numbers.
GlPage::~GlPage() {
    if (!owned_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// Makes no GL calls, so no context is needed yet; ready() creates the objects on first use. The
// reserved room is that of 1024 quads, at 4 vertices and 6 indices each.
GlRenderer::GlRenderer() : registry_(std::make_shared<Registry>()) {
    registry_->owner = this;
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

GlRenderer::~GlRenderer() {
    // Textures may outlive the renderer, so their ids are zeroed and the owner cleared; their
    // destructors then leave GL alone.
    for (GlTextureData* data : registry_->live) {
        if (data->id) glDeleteTextures(1, &data->id);
        data->id = 0;
    }
    registry_->live.clear();
    registry_->owner = nullptr;
    releasePage();
    if (program_) glDeleteProgram(program_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    if (vertexBuffer_) glDeleteBuffers(2, buffers);
    if (white_) glDeleteTextures(1, &white_);
}

// Deletes nothing in GL, because the objects went with the context. The entries stay registered
// with id 0, which makes textureFor upload each picture again when it is next drawn.
void GlRenderer::contextLost() {
    for (GlTextureData* data : registry_->live) {
        data->id = 0;
        data->bytes = 0;
    }
    if (page_) page_->owned_ = false;
    page_.reset();
    target_ = nullptr;
    forgetObjects();
}

// A zero program makes ready() build everything again. The remembered failures are dropped too, as
// a new context may accept what the old one refused.
void GlRenderer::forgetObjects() {
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
    broken_ = false;
    refusedPage_.reset();
    discardPending();
}

// A failed build is remembered in broken_, so the shaders are not compiled and the failure not
// logged again at every draw.
bool GlRenderer::ready() {
    if (program_) return true;
    if (broken_) return false;
    program_ = link(VERTEX_SHADER, FRAGMENT_SHADER);
    if (!program_) {
        broken_ = true;
        return false;
    }
    scaleUniform_ = glGetUniformLocation(program_, "u_scale");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    // Untextured triangles sample one white texel.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    return true;
}

bool GlRenderer::beginFrame(int width, int height) {
    if (!ready()) return false;
    // The host's framebuffer need not be 0, so whichever is bound now is taken as the output. The
    // host must bind its own before the frame begins.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outputFramebuffer_);
    outputWidth_ = width;
    outputHeight_ = height;
    target_ = nullptr;
    drawCalls_ = 0;
    clip_.reset();
    glViewport(0, 0, width, height);
    // What a host may have left on that would change what the frame draws.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return true;
}

Size GlRenderer::outputSize() const {
    if (target_) return {float(target_->width_), float(target_->height_)};
    return {float(outputWidth_), float(outputHeight_)};
}

void GlRenderer::setView(const ViewTransform& view) {
    scaleX_ = view.scale.x;
    scaleY_ = view.scale.y;
    offsetX_ = view.offset.x;
    // This is the output row of world y 0, as rows count downwards. With an offset of 20, a
    // visible height of 320 and a scale of 2 it is 660, so y = 320 lands on row 20.
    height_ = view.offset.y + view.visibleHeight * view.scale.y;
}

// Affects only what is drawn from now on: each batch already gathered carries its own copy of the
// clip.
void GlRenderer::setClip(std::optional<ScissorRect> clip) {
    clip_ = clip;
}

void GlRenderer::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a, std::optional<ScissorRect> within) {
    if (!within) {
        // What was gathered earlier is drawn first; the clear itself waits for the next flush,
        // which performs it ahead of the batches that follow.
        flush();
        // Red sits in the lowest byte, so opaque red is 0xFF0000FF; flush unpacks it in the same
        // order.
        pendingClear_ = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
        return;
    }
    const float left = float(within->x), right = float(within->x + within->w);
    const float top = float(within->y), bottom = float(within->y + within->h);
    const Vertex quad[4] = {{{left, top}, {0, 0}, r, g, b, a},
                            {{right, top}, {0, 0}, r, g, b, a},
                            {{right, bottom}, {0, 0}, r, g, b, a},
                            {{left, bottom}, {0, 0}, r, g, b, a}};
    const int corners[6] = {0, 1, 2, 0, 2, 3};
    // The area is given whole, so the current clip is set aside for this quad. Blending is off as
    // well, so the colour and its alpha replace what was there.
    const std::optional<ScissorRect> clip = std::exchange(clip_, std::nullopt);
    drawPixels(nullptr, quad, 4, corners, 6, false);
    clip_ = clip;
}

void GlRenderer::discardPending() {
    pendingClear_.reset();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

// Only the last batch can be extended, which keeps the drawing order. A batch spanning 65534
// vertices cannot take a quad, since 65538 exceeds the limit, so a new one starts. The reference
// is good only until the next batch is added.
GlRenderer::Batch& GlRenderer::batchFor(GLuint texture, uint64_t picture, Blend blend, int vertexCount) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.picture == picture && last.blend == blend &&
            sameClip(last.clip, clip_) &&
            int(vertices_.size()) - last.firstVertex + vertexCount <= MAX_BATCH_VERTICES)
            return last;
    }
    batches_.push_back({texture, picture, blend, clip_, int(vertices_.size()), int(indices_.size()), 0});
    return batches_.back();
}

void GlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3 || vertexCount > MAX_BATCH_VERTICES)
        return;
    // Leftover indices that make no whole triangle are dropped: 8 become 6.
    const int count = indexCount - indexCount % 3;
    // One index out of range drops the whole call, before anything has been appended.
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    }
    if (!ready()) return;
    GLuint id = white_;
    uint64_t picture = 0;
    // The texture is resolved before a batch is chosen, so a failed upload leaves no empty batch
    // behind.
    if (texture && !(id = textureFor(*texture, &picture))) return;
    Batch& batch =
        batchFor(id, picture, blend == BlendMode::Additive ? Blend::Additive : Blend::Alpha, vertexCount);
    // Indices are rebased to the batch: if it starts at vertex 100 and 108 are stored, the base is
    // 8 and index 2 becomes 10.
    const int base = int(vertices_.size()) - batch.firstVertex;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Corners on whole pixels, as the software renderer puts them: neighbours tile exactly.
        vertices_.push_back({std::round(offsetX_ + v.position.x * scaleX_),
                             std::round(height_ - v.position.y * scaleY_), v.texCoord.x, v.texCoord.y, v.r,
                             v.g, v.b, v.a});
    }
    for (int i = 0; i < count; ++i)
        indices_.push_back(uint16_t(base + indices[i]));
    batch.indexCount += count;
}

// Takes positions already in output pixels with y down, so neither the view nor rounding is
// applied. A null page means the white texel, which leaves the plain vertex colour. Indices out of
// range are clamped here, where drawTriangles would refuse the call.
void GlRenderer::drawPixels(const GlPage* page, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, bool blended) {
    if (vertexCount <= 0 || vertexCount > MAX_BATCH_VERTICES || !ready()) return;
    Batch& batch =
        batchFor(page ? page->texture_ : white_, 0, blended ? Blend::Alpha : Blend::None, vertexCount);
    const int base = int(vertices_.size()) - batch.firstVertex;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // A page is drawn with its top at the top of GL's frame, which is its last row.
        vertices_.push_back({v.position.x, v.position.y, v.texCoord.x, 1 - v.texCoord.y, v.r, v.g, v.b, v.a});
    }
    const int count = indexCount - indexCount % 3;
    for (int i = 0; i < count; ++i)
        indices_.push_back(uint16_t(base + std::clamp(indices[i], 0, vertexCount - 1)));
    batch.indexCount += count;
}

// Gives the GL name for a picture, uploading it on first use, and 0 when it cannot be drawn. The
// copy is also made anew after the texture cache has let it go or when it belongs to another
// renderer.
GLuint GlRenderer::textureFor(const Texture& texture, uint64_t* serial) {
    auto* data = dynamic_cast<GlTextureData*>(texture.backendData.get());
    if (!data || data->registry != registry_) {
        const int w = texture.width(), h = texture.height();
        // GL reads width x height x 4 bytes from the pointer, so a shorter buffer would be read
        // past its end.
        if (w <= 0 || h <= 0 || texture.pixels().size() < size_t(w) * size_t(h) * 4) return 0;
        texture.backendData = std::make_unique<GlTextureData>(registry_);
        data = static_cast<GlTextureData*>(texture.backendData.get());
    }
    *serial = data->serial;
    // The id is 0 for a new entry, after a lost context or after a failed upload; in each case the
    // upload is tried now.
    if (data->id) return data->id;
    data->id = makeTexture(texture.width(), texture.height(), texture.pixels().data());
    if (!data->id) {
        log("GL: cannot make a texture for %s", texture.key().c_str());
        return 0;
    }
    data->bytes = texture.pixels().size();
    ++registry_->uploads;
    return data->id;
}

void GlRenderer::textureGoing(GLuint texture) {
    for (const Batch& b : batches_) {
        if (b.texture == texture) {
            // One flush empties the whole list, so the loop must not go on over it.
            flush();
            return;
        }
    }
}

void GlRenderer::applyClip(const std::optional<ScissorRect>& clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // On an output 600 high, a clip at y = 100 with height 50 starts at GL row 600 - 100 - 50 =
    // 450. Negative sizes are an error to glScissor, so they become 0 and nothing shows.
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom.
    glScissor(clip->x, int(outputSize().height) - clip->y - clip->h, std::max(clip->w, 0),
              std::max(clip->h, 0));
}

void GlRenderer::applyBlend(Blend blend) {
    switch (blend) {
    case Blend::None:
        glDisable(GL_BLEND);
        return;
    case Blend::Alpha:
        glEnable(GL_BLEND);
        // Colours are straight, so only they are multiplied by the source alpha. The alpha channel
        // gathers coverage instead: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case Blend::Additive:
        glEnable(GL_BLEND);
        // Adds light to the colours and leaves the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    }
}

// The size and clips are worked out from the current target, so this must run before target_
// changes. Without a working program the gathered work is dropped, which keeps the arrays from
// growing.
void GlRenderer::flush() {
    if (!ready()) {
        discardPending();
        return;
    }
    if (pendingClear_) {
        const uint32_t rgba = *pendingClear_;
        // The scissor limits glClear too, and a whole clear must reach every pixel.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(float(rgba & 255) / 255, float(rgba >> 8 & 255) / 255, float(rgba >> 16 & 255) / 255,
                     float(rgba >> 24) / 255);
        glClear(GL_COLOR_BUFFER_BIT);
        pendingClear_.reset();
    }
    if (batches_.empty()) {
        discardPending();
        return;
    }
    glUseProgram(program_);
    const Size out = outputSize();
    glUniform2f(scaleUniform_, 2 / out.width, 2 / out.height);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    for (GLuint a : {POSITION, TEX_COORD, COLOR})
        glEnableVertexAttribArray(a);
    int boundBase = -1;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        // ES 2 draw calls take no base vertex, so the attribute pointers move to the batch's first
        // vertex instead. Starting at -1 makes the first batch set them.
        if (b.firstVertex != boundBase) {
            const size_t base = size_t(b.firstVertex) * sizeof(GlVertex);
            glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, x)));
            glVertexAttribPointer(TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, u)));
            // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
            glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, r)));
            boundBase = b.firstVertex;
        }
        applyClip(b.clip);
        applyBlend(b.blend);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint16_t)));
        ++drawCalls_;
    }
    for (GLuint a : {POSITION, TEX_COORD, COLOR})
        glDisableVertexAttribArray(a);
    // The host finds blending and the scissor off, as GL starts.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // With a buffer left bound, a host drawing from its own memory would have its pointers taken
    // as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    discardPending();
}

// The renderer keeps one page and owns it: the pointer holds until another size is asked for, the
// page is released or the context is lost. A new page's contents are undefined until it is cleared
// or drawn over.
GlPage* GlRenderer::page(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<GlPage>& kept = page_;
    if (kept && kept->width_ == width && kept->height_ == height) return kept.get();
    // A size GL refused is not asked for again, nor logged again.
    if (refusedPage_ && refusedPage_->w == width && refusedPage_->h == height) return nullptr;
    // Waiting batches may sample the old page or be meant for it, so they are drawn before it is
    // destroyed.
    flush();
    if (target_ == kept.get()) target_ = nullptr;
    kept.reset();
    auto page = std::unique_ptr<GlPage>(new GlPage);
    page->width_ = width;
    page->height_ = height;
    page->texture_ = makeTexture(width, height, nullptr);
    glGenFramebuffers(1, &page->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, page->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page->texture_, 0);
    const bool complete =
        page->texture_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer_ : GLuint(outputFramebuffer_));
    if (!complete) {
        log("GL: cannot make a %dx%d page to draw into", width, height);
        // Only the latest refused size is remembered, until the context is lost.
        refusedPage_ = ScissorRect{0, 0, width, height};
        return nullptr;
    }
    kept = std::move(page);
    return kept.get();
}

void GlRenderer::releasePage() {
    flush();
    target_ = nullptr;
    page_.reset();
}

void GlRenderer::setTarget(GlPage* page) {
    // What has been gathered belongs to the old target, so it is drawn before the switch. A null
    // page goes back to the output found by beginFrame.
    flush();
    target_ = page;
    glBindFramebuffer(GL_FRAMEBUFFER, page ? page->framebuffer_ : GLuint(outputFramebuffer_));
    const Size out = outputSize();
    glViewport(0, 0, int(out.width), int(out.height));
}

// Reads the current target, page or output, with the top row first; the result is empty when there
// is no area or GL reports an error.
std::vector<uint8_t> GlRenderer::readPixels() {
    flush();
    const Size out = outputSize();
    const int w = int(out.width), h = int(out.height);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return {};
    // GL's rows run bottom up.
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> swap(row);
    // Rows are swapped from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, and the
    // middle one stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + size_t(y) * row;
        uint8_t* b = pixels.data() + size_t(h - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

// Draw calls count from beginFrame, uploads over the renderer's whole life. Entries with id 0 hold
// no GL memory and are left out.
GlRenderer::Stats GlRenderer::stats() const {
    Stats s;
    s.drawCalls = drawCalls_;
    s.uploads = registry_->uploads;
    for (const GlTextureData* data : registry_->live) {
        if (!data->id) continue;
        s.textureBytes += data->bytes;
        ++s.textures;
    }
    return s;
}

} // namespace tb
