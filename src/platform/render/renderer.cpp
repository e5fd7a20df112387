/*
 * Draws one frame: the scene through the main camera, then the UI layers over it. collect()
 * gathers visible meshes, shadows and explosion fragments into one batch per mesh, the two sorts
 * order them, upload_instances() writes all instances to one buffer, and draw_batches() walks that
 * buffer with one instanced call per batch. Opaque batches come first, then the sky, then the
 * transparent ones, which blend over both. The batch lists must not change between upload and
 * drawing, since an instance's place in the buffer is known only by counting.
 */
#include "platform/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/world_label.hpp"

namespace wy {
namespace {

// Faces are flat, so lighting each vertex lights each face exactly, and the fog is reckoned per
// vertex too (the ground is cut finely enough for it): the software renderer's cost is almost
// all in the pixels, so each pixel only copies its interpolated colour.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_tint;
uniform mat4 u_view_projection;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_colour;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;
uniform vec4 u_veil;  // the panels' dimming: rgb × w + xyz
out vec4 v_colour;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  mat3 m = mat3(a_model);
  // The inverse transpose of rotation times scale, without an inverse per vertex.
  vec3 inverse_scale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (a_normal / max(inverse_scale, vec3(1e-8))));
  float sun = max(dot(n, u_sun_direction), 0.0);
  vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
  vec4 colour = a_colour * a_tint;
  float fog = clamp((distance(world.xyz, u_eye) - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
  vec3 lit = mix(colour.rgb * (ambient + u_sun_colour * sun), u_fog_colour, fog * fog);
  v_colour = vec4(lit * u_veil.w + u_veil.xyz, colour.a);
  gl_Position = u_view_projection * world;
}
)";

// The sky: a grid over the screen at the far plane, drawn after the opaque meshes so only what
// they left empty is filled; its gradient is reckoned at the grid's corners, so each pixel
// only copies its colour.
constexpr int kSkyRows = 32;
constexpr int kSkyColumns = 8;
// Each corner's near and far points are taken back to world space, each divided by its own w, and
// their difference is the direction seen there. Depth comes out as 1.0, equal to the cleared
// depth, so the GL_LEQUAL test passes just where no mesh wrote depth. The power 0.55 makes the
// horizon colour give way quickly: at up = 0.25 the mix is already about 0.47 zenith. Directions
// below the horizon clamp to 0 and take the plain horizon colour, which is also the fog's.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 u_inverse_view_projection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform ivec2 u_cells;
uniform vec4 u_veil;
out vec3 v_colour;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID % 6;
  // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  ivec2 offset = ivec2(corner == 1 || corner == 2 || corner == 4 ? 1 : 0, corner == 2 || corner >= 4 ? 1 : 0);
  ivec2 grid = ivec2(cell % u_cells.x, cell / u_cells.x) + offset;
  vec2 point = vec2(grid) / vec2(u_cells) * 2.0 - 1.0;
  vec4 far_point = u_inverse_view_projection * vec4(point, 1.0, 1.0);
  vec4 near_point = u_inverse_view_projection * vec4(point, -1.0, 1.0);
  vec3 direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
  float up = clamp(normalize(direction).y, 0.0, 1.0);
  v_colour = mix(u_horizon, u_zenith, pow(up, 0.55)) * u_veil.w + u_veil.xyz;
  gl_Position = vec4(point, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 v_colour;
out vec4 o_colour;
void main() {
  o_colour = vec4(v_colour, 1.0);
}
)";

// A warm sun from the right and ahead, a cool sky-coloured light from above.
constexpr glm::vec3 kSunDirection{0.55f, 0.75f, -0.35f};
constexpr glm::vec3 kSunColour{0.78f, 0.70f, 0.58f};
constexpr glm::vec3 kSkyAmbient{0.50f, 0.58f, 0.72f};
// Blended with kSkyAmbient by the normal's y: a vertical wall gets the middle, (0.50 + 0.30) / 2 =
// 0.40 of red.
constexpr glm::vec3 kGroundAmbient{0.30f, 0.27f, 0.24f};
constexpr float kShadowHeight = 0.04f;  // just above the ground, under everything else
constexpr float kShadowSpread = 1.5f;   // a blob a little wider than its caster
constexpr float kShadowAlpha = 0.6f;
// Compared with the diagonal of the mesh's own bounds, before any instance's scale.
constexpr float kBackdropSize = 100.0f;  // meshes this big are the ground and the walls

// A dark disc, opaque in the middle and clear at the rim, one unit across.
std::shared_ptr<const Mesh> make_blob() {
  constexpr int kSegments = 24;
  Mesh m;
  m.name = "blob shadow";
  m.positions.emplace_back(0.0f);
  m.colours.emplace_back(0.0f, 0.0f, 0.0f, kShadowAlpha);
  for (int s = 0; s < kSegments; ++s) {
    const float a = 6.2831853f * static_cast<float>(s) / kSegments;
    m.positions.emplace_back(0.5f * std::sin(a), 0.0f, 0.5f * std::cos(a));
    m.colours.emplace_back(0.0f, 0.0f, 0.0f, 0.0f);
  }
  m.normals.assign(m.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  // Vertex 0 is the middle and 1 to 24 are the rim; the modulo closes the disc, as s = 23 takes
  // rim vertices 1 and 24.
  for (std::uint32_t s = 0; s < kSegments; ++s) {
    for (std::uint32_t i : {0u, 1 + (s + 1) % kSegments, 1 + s}) m.indices.push_back(i);  // facing up
  }
  return std::make_shared<const Mesh>(std::move(m));
}

// The six planes of the view volume, pointing inward (ax + by + cz + d ≥ 0 inside).
Renderer::Planes frustum_planes(const glm::mat4& m) {
  // glm stores columns, so a row has to be picked across them. A point is inside when -w <= x <=
  // w, and likewise for y and z, which gives row3 + row and row3 - row for each axis.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Renderer::Planes planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // With unit normals the plane equation yields a distance in world units, which sphere_visible()
  // compares with a radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

// Errs on the side of drawing: a sphere near a corner of the volume can be outside and still pass,
// because no single plane rules it out.
bool sphere_visible(const Renderer::Planes& planes, const glm::vec3& centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace

// Needs a current GL context with its functions loaded. The sky's vertex array stays empty, as its
// shader works from gl_VertexID; the blob is only built in memory here and is uploaded through
// meshes_ when first drawn.
Renderer::Renderer() : mesh_program_(kMeshVertex, kVertexColourFragment), sky_program_(kSkyVertex, kSkyFragment) {
  gl::GenBuffers(1, &instance_buffer_);
  gl::GenVertexArrays(1, &sky_vertex_array_);
  blob_ = make_blob();
}

Renderer::~Renderer() {
  gl::DeleteBuffers(1, &instance_buffer_);
  gl::DeleteVertexArrays(1, &sky_vertex_array_);
}

void Renderer::render(Engine& engine, const glm::ivec2& size) {
  stats_ = {};
  gl::Viewport(0, 0, size.x, size.y);
  const SceneLook& look = engine.system<SceneLook>();
  // The canvas's layers: the screen's own, then each live panel; each dims all before it.
  std::vector<const Panel*> layers{nullptr};
  for (const Panel* panel : live_panels(engine)) layers.push_back(panel);
  // A veil gathers the dims of the layers above its own: with two panels, the scene takes both,
  // the first panel takes the second's, and the top one takes none.
  std::vector<Veil> veils(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i)
    for (std::size_t above = i + 1; above < layers.size(); ++above) veils[i] = veils[i].under(layers[above]->dim);
  const Veil& scene_veil = veils.front();
  const glm::vec3 horizon = look.sky->horizon;
  const glm::vec4 clear = scene_veil.apply(glm::vec4(horizon, 1.0f));
  gl::ClearColor(clear.x, clear.y, clear.z, 1.0f);
  // glClear leaves the depth buffer alone while depth writes are off.
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Without a main camera the frame is just the clear colour and the UI.
  if (const Camera* camera = main_camera(engine)) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const glm::mat4 view_projection = camera->projection(aspect) * camera->view();
    const glm::vec3 eye = camera->eye();
    collect(engine, view_projection, eye);
    sort_opaque();
    sort_transparent();
    upload_instances();

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    // Meshes are wound counter-clockwise seen from outside; a surface meant to show both ways
    // carries a reversed copy (the explosion's fragments), which must not draw over the front.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    mesh_program_.use();
    gl::UniformMatrix4fv(mesh_program_.uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
    const glm::vec3 sun = glm::normalize(kSunDirection);
    gl::Uniform3f(mesh_program_.uniform("u_sun_direction"), sun.x, sun.y, sun.z);
    gl::Uniform3f(mesh_program_.uniform("u_sun_colour"), kSunColour.x, kSunColour.y, kSunColour.z);
    gl::Uniform3f(mesh_program_.uniform("u_sky_ambient"), kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
    gl::Uniform3f(mesh_program_.uniform("u_ground_ambient"), kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
    gl::Uniform3f(mesh_program_.uniform("u_eye"), eye.x, eye.y, eye.z);
    gl::Uniform3f(mesh_program_.uniform("u_fog_colour"), horizon.x, horizon.y, horizon.z);
    // Keeps the range at least 1 long, since the shader divides by its length. The factor is
    // squared there: halfway through the range only 0.25 of the fog colour is mixed in.
    gl::Uniform2f(mesh_program_.uniform("u_fog_range"), look.fog_start, std::max(look.fog_end, look.fog_start + 1.0f));
    gl::Uniform4f(mesh_program_.uniform("u_veil"), scene_veil.add.x, scene_veil.add.y, scene_veil.add.z,
                  scene_veil.keep);

    // Counts on through both draw_batches() calls, because the transparent instances follow the
    // opaque ones in the buffer.
    std::size_t first_instance = 0;
    draw_batches(opaque_, first_instance);
    gl::Disable(GL_CULL_FACE);
    draw_sky(engine, view_projection, scene_veil);

    gl::Enable(GL_CULL_FACE);
    // draw_sky() switched programs. The mesh uniforms set above stay with their program and need
    // no second upload.
    mesh_program_.use();
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but do not hide each other. Writes go
    // back on afterwards.
    gl::DepthMask(GL_FALSE);
    draw_batches(transparent_, first_instance);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
  }

  const int scene_draw_calls = stats_.draw_calls;
  place_world_labels(engine, size);
  text_.place_input_field_marks(engine, size);
  // While a panel shows the joystick takes no presses, so it is not drawn.
  if (layers.size() == 1) stats_.draw_calls += joystick_.draw(engine, size);
  // Bottom layer first. Within a layer the order is pictures, buttons, the pictures on them, then
  // text, each painting over the last.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    stats_.draw_calls += images_.draw(engine, size, layers[i], veils[i], ImagePass::Pictures::UnderButtons);
    stats_.draw_calls += buttons_.draw(engine, size, layers[i], veils[i]);
    stats_.draw_calls += images_.draw(engine, size, layers[i], veils[i], ImagePass::Pictures::OnButtons);
    stats_.draw_calls += text_.draw(engine, size, layers[i], veils[i]);
  }
  text_.sweep();
  stats_.ui_draw_calls = stats_.draw_calls - scene_draw_calls;
  gl::BindVertexArray(0);
  // A mesh its owner dropped may still be held by a batch; the next collect() lets it go, and the
  // sweep after that frees it.
  meshes_.sweep();
}

void Renderer::collect(Engine& engine, const glm::mat4& view_projection, const glm::vec3& eye) {
  // Batches are rebuilt each frame, so no mesh that is gone stays pinned here.
  opaque_.clear();
  transparent_.clear();
  opaque_index_.clear();
  transparent_index_.clear();
  const auto planes = frustum_planes(view_projection);

  for (const auto& object : engine.objects()) {
    if (object->destroyed() || !object->active_in_hierarchy()) continue;
    for (const auto& component : object->components()) {
      if (const auto* explosion = dynamic_cast<const MeshExplosion*>(component.get())) {
        if (explosion->enabled()) add_fragments(*explosion, object->world_matrix(), planes, eye);
        continue;
      }
      const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
      if (renderer == nullptr || !renderer->enabled() || !renderer->mesh || !renderer->material) continue;
      const Mesh& mesh = *renderer->mesh;
      const glm::mat4 model = object->world_matrix();
      const glm::vec3 low = mesh.bounds_min(), high = mesh.bounds_max();
      // The largest of the three axis scales, so the sphere encloses the mesh under uneven scaling
      // too. A box of 2 by 2 by 1 has half a diagonal of 1.5; scaled by (1, 4, 1) its radius is 6.
      const float scale = std::max(
          {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
      const glm::vec3 centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1.0f));
      const float radius = glm::length(high - low) * 0.5f * scale;

      // Handled before the mesh's own visibility test, so a shadow can be drawn while its caster
      // is just out of view.
      if (renderer->casts_shadow) {
        const glm::vec3 forward = glm::vec3(model[2]);
        // Just the heading is kept, so a tilted caster still has a flat blob, turned the way its z
        // axis points over the ground.
        const float yaw = std::atan2(forward.x, forward.z);
        const glm::vec3 extent = (high - low) * kShadowSpread;
        const glm::vec3 axes_scale(glm::length(glm::vec3(model[0])), 1.0f, glm::length(glm::vec3(model[2])));
        glm::mat4 blob = glm::translate(glm::mat4(1.0f), glm::vec3(centre.x, kShadowHeight, centre.z));
        blob = glm::rotate(blob, yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        // The blob is one unit across, so the scale is its size: a mesh 2 wide on an object scaled
        // by 3 gives 2 * 1.5 * 3 = 9.
        blob = glm::scale(blob, glm::vec3(extent.x * axes_scale.x, 1.0f, extent.z * axes_scale.z));
        // Adding the radius to the distance sorts a shadow as if it were farther away, so it tends
        // to be drawn before transparent meshes near its caster.
        if (sphere_visible(planes, centre, radius * kShadowSpread))
          add_instance(transparent_, transparent_index_, blob_, {blob, glm::vec4(1.0f)},
                       glm::distance(centre, eye) + radius);
      }
      if (!sphere_visible(planes, centre, radius)) continue;
      const Instance instance{model, renderer->material->colour};
      // Opaque meshes sort by the near side of their sphere, transparent ones by its middle.
      if (renderer->material->transparent)
        add_instance(transparent_, transparent_index_, renderer->mesh, instance, glm::distance(centre, eye));
      else
        add_instance(opaque_, opaque_index_, renderer->mesh, instance, glm::distance(centre, eye) - radius);
    }
  }
}

void Renderer::add_fragments(const MeshExplosion& explosion, const glm::mat4& world, const Planes& planes,
                             const glm::vec3& eye) {
  // Each fragment is an instance of one shared triangle; its matrix places the triangle.
  const Material& material = explosion.material();
  const bool transparent = material.transparent;
  for (std::size_t f = 0; f < explosion.fragments().size(); ++f) {
    const MeshExplosion::Fragment& fragment = explosion.fragments()[f];
    const glm::vec3 centre = glm::vec3(world * glm::vec4(explosion.poses()[f].position, 1.0f));
    if (!sphere_visible(planes, centre, fragment.radius)) continue;
    // As the shape is shared, visible fragments of equal transparency land in one batch and one
    // draw call, however many explosions there are.
    const Instance instance{world * explosion.fragment_matrix(f), material.colour * fragment.colour};
    const float distance = glm::distance(centre, eye);
    if (transparent)
      add_instance(transparent_, transparent_index_, MeshExplosion::fragment_shape(), instance, distance);
    else
      add_instance(opaque_, opaque_index_, MeshExplosion::fragment_shape(), instance, distance - fragment.radius);
  }
}

void Renderer::add_instance(std::vector<Batch>& batches, std::unordered_map<std::uint64_t, std::size_t>& index,
                            const std::shared_ptr<const Mesh>& mesh, const Instance& instance, float distance) {
  // Finds the mesh's batch or opens one at the end: the value offered is the position the new
  // batch will get. Positions are kept, not pointers, since growing the vector moves its batches.
  // Sorting makes them stale, so nothing may be added after it until collect() clears lists and
  // indexes together.
  auto [it, made] = index.try_emplace(mesh->id(), batches.size());
  if (made) {
    batches.emplace_back();
    batches.back().mesh = mesh;
    batches.back().size = glm::length(mesh->bounds_max() - mesh->bounds_min());
  }
  Batch& batch = batches[it->second];
  batch.instances.push_back(instance);
  batch.distances.push_back(distance);
}

void Renderer::sort_opaque() {
  // Near to far, so what is drawn first hides what comes after and a software renderer skips
  // shading the hidden pixels; the ground and the walls under everything go last, small first.
  for (Batch& b : opaque_) {
    sort_instances(b, [&](std::size_t x, std::size_t y) { return b.distances[x] < b.distances[y]; });
    b.nearest = b.distances.empty() ? 0.0f : b.distances.front();
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const Batch& x, const Batch& y) {
    const bool x_backdrop = x.size > kBackdropSize, y_backdrop = y.size > kBackdropSize;
    if (x_backdrop != y_backdrop) return y_backdrop;
    return x_backdrop ? x.size < y.size : x.nearest < y.nearest;
  });
}

void Renderer::sort_transparent() {
  // Far to near within each mesh, and meshes by their farthest instance.
  for (Batch& b : transparent_) {
    sort_instances(b, [&](std::size_t x, std::size_t y) { return b.distances[x] > b.distances[y]; });
    b.farthest = b.distances.empty() ? 0.0f : b.distances.front();
  }
  // Stable, so batches at equal distance keep the order they were collected in.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Batch& x, const Batch& y) { return x.farthest > y.farthest; });
}

template <class Before>
void Renderer::sort_instances(Batch& batch, Before before) {
  // Sorts indexes, not instances, because before compares through batch.distances, which must stay
  // unmoved until the sort is done. Then both arrays are rebuilt in the same order, so each
  // distance still belongs to its instance.
  order_.resize(batch.instances.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), before);
  sorted_instances_.clear();
  sorted_distances_.clear();
  for (std::size_t i : order_) {
    sorted_instances_.push_back(batch.instances[i]);
    sorted_distances_.push_back(batch.distances[i]);
  }
  batch.instances.swap(sorted_instances_);
  batch.distances.swap(sorted_distances_);
}

void Renderer::upload_instances() {
  upload_.clear();
  for (const Batch& b : opaque_) upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
  for (const Batch& b : transparent_) upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
  gl::BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
}

void Renderer::draw_batches(const std::vector<Batch>& batches, std::size_t& first_instance) {
  for (const Batch& batch : batches) {
    if (batch.instances.empty()) continue;
    const MeshCache::GpuMesh& gpu = meshes_.get(batch.mesh);
    gl::BindVertexArray(gpu.vertex_array);
    // meshes_.get() may have bound a mesh's own buffer while uploading it, and the pointers below
    // record whichever buffer is bound.
    gl::BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // Instanced drawing in OpenGL ES 3.0 has no first-instance argument, so the batch's start goes
    // into the attribute pointers as a byte offset: after 10 instances, the next batch starts at
    // 10 * sizeof(Instance).
    const std::size_t base = first_instance * sizeof(Instance);
    // A mat4 attribute takes four slots, one per column. The offsets count from the start of
    // Instance, so the matrix must be its first member.
    for (GLuint column = 0; column < 4; ++column)
      gl::VertexAttribPointer(MeshCache::kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    gl::VertexAttribPointer(MeshCache::kTintAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    gl::DrawElementsInstanced(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.instances.size()));
    first_instance += batch.instances.size();
    ++stats_.draw_calls;
    stats_.instances += static_cast<int>(batch.instances.size());
  }
}

void Renderer::draw_sky(Engine& engine, const glm::mat4& view_projection, const Veil& veil) {
  const SkyMaterial& sky = *engine.system<SceneLook>().sky;
  sky_program_.use();
  const glm::mat4 inverse = glm::inverse(view_projection);
  gl::UniformMatrix4fv(sky_program_.uniform("u_inverse_view_projection"), 1, GL_FALSE, glm::value_ptr(inverse));
  gl::Uniform3f(sky_program_.uniform("u_zenith"), sky.zenith.x, sky.zenith.y, sky.zenith.z);
  gl::Uniform3f(sky_program_.uniform("u_horizon"), sky.horizon.x, sky.horizon.y, sky.horizon.z);
  gl::Uniform2i(sky_program_.uniform("u_cells"), kSkyColumns, kSkyRows);
  gl::Uniform4f(sky_program_.uniform("u_veil"), veil.add.x, veil.add.y, veil.add.z, veil.keep);
  gl::DepthMask(GL_FALSE);
  gl::BindVertexArray(sky_vertex_array_);
  gl::DrawArrays(GL_TRIANGLES, 0, kSkyRows * kSkyColumns * 6);
  gl::DepthMask(GL_TRUE);
  ++stats_.draw_calls;
}

std::vector<std::uint8_t> Renderer::read_pixels(const glm::ivec2& size) const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; images run top-down.
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  // Swaps rows from both ends towards the middle: with 5 rows, 0 and 1 trade places with 4 and 3,
  // and row 2 stays.
  for (int y = 0; y < size.y / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
  return pixels;
}

}  // namespace wy
