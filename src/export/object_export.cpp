// One object of a level as a glTF document, then as GLB bytes or a file: a top node that turns the
// level's Y-down axes into glTF's Y-up and scales to metres, below it the object in level units.
// A mesh or static mesh is one mesh node; a moveable is a joint per mesh, one skinned mesh at the
// scene root holding all its meshes in the rest pose, and one glTF animation per animation.
#include "export/export.h"

#include <map>

#include "export/animation_tracks.h"
#include "export/document_builder.h"
#include "export/file_output.h"
#include "export/json_output.h"
#include "export/mesh_geometry.h"
#include "export/object_document.h"
#include "export/skeleton.h"
#include "level/level.h"
#include "model/level_access.h"
#include "model/object_names.h"
#include "model/pose.h"
#include "platform/platform.h"

namespace {

// The name of the object's top node and scene: its common name ("Wolf"), else its kind and number.
std::string objectName(const Level& level, ExportObject object) {
    // Levels and rooms never get a common name here, so they take fixed ones: room 5 yields "room
    // 5 scene".
    if (object.kind == ExportKind::Level) return "level";
    // The room's own node bears its name.
    if (object.kind == ExportKind::Room) return "room " + std::to_string(object.index) + " scene";
    // Only moveables can have a common name (see exportObjectName). Every other kind falls through
    // to its kind and number, so static mesh 4 is "static 4" and mesh 12 is "mesh 12".
    if (const ObjectName* name = exportObjectName(level, object)) return name->name;
    return std::string(exportKindName(object.kind)) + " " + std::to_string(object.index);
}

// What a moveable's parts are called after: "Wolf joint 3", or "joint 3" without a name.
std::string partName(const Level& level, ExportObject object, const std::string& part) {
    // A moveable with the common name "Wolf" gives "Wolf joint 0" for the part "joint 0"; a
    // nameless one keeps the part text alone.
    const ObjectName* name = exportObjectName(level, object);
    return name != nullptr ? std::string(name->name) + " " + part : part;
}

}  // namespace

// Node 0: a half turn about X (the level's Y points down, glTF's up; the turn keeps faces'
// sides, unlike a mirror) and the scale.
void addTopNode(DocumentBuilder& builder, const std::string& name) {
    // Must be the first node of a freshly cleared document: the joints, single-mesh nodes and
    // common root are attached as children of nodes[0], and the scene lists index 0.
    GltfNode top;
    top.name = name;
    top.hasRotation = true;
    // glTF quaternions are (x, y, z, w), so (1, 0, 0, 0) is a half turn about X, sending (x, y, z)
    // to (x, -y, -z).
    top.rotation[0] = 1;
    top.rotation[1] = top.rotation[2] = top.rotation[3] = 0;
    top.hasScale = true;
    // One uniform factor on all three axes; everything below stays in level units, the inverse
    // bind matrices included.
    top.scale[0] = top.scale[1] = top.scale[2] = builder.options.scale;
    builder.document.nodes.push_back(top);
    builder.document.sceneNodes.push_back(0);
}

// Reserves the binary buffer for the geometries and `more` bytes, so that the buffer is allocated
// once (page images are shared into it, not copied).
void reserveBinary(DocumentBuilder& builder, const std::vector<const ObjectGeometry*>& geometries,
                   size_t more) {
    // The estimate starts from what the buffer already holds plus `more`. It counts every
    // attribute for every corner, even when a batch lacks normals, colours, texels or joints.
    size_t bytes = builder.document.binary.size() + more;
    for (const ObjectGeometry* geometry : geometries) {
        for (const auto& [key, batch] : geometry->batches) {
            // Per corner: 12 bytes each for positions, normals and colours, 8 for texture
            // coordinates, 8 for joints and 16 for weights, 68 in all. For example, 100 corners
            // and 150 indices reserve 6800 + 600 + 21 = 7421 bytes.
            const size_t corners = batch.positions.size() / 3;
            // Positions, normals, colours, texture coordinates, joints, weights and indices, each
            // view padded to 4 bytes.
            bytes += corners * (12 + 12 + 12 + 8 + 8 + 16) + batch.indices.size() * 4 + 7 * 3;
        }
    }
    // Only capacity changes here; reserving too little means a reallocation later, not lost data.
    builder.document.binary.reserve(bytes);
}

// Shorthand for one geometry, as the single-mesh and moveable builders use it.
void reserveBinary(DocumentBuilder& builder, const ObjectGeometry& geometry, size_t more) {
    reserveBinary(builder, std::vector<const ObjectGeometry*>{&geometry}, more);
}

namespace {

// The primitive of one batch.
GltfPrimitive addBatchPrimitive(DocumentBuilder& builder, const ObjectGeometry& geometry,
                                const FaceBatch& batch) {
    GltfDocument& document = builder.document;
    GltfPrimitive primitive;
    // Every primitive has positions; the other attributes appear only when the batch carries them.
    // The last flag of addFloatAccessor is true only here and for animation times.
    primitive.attributes.push_back(
        {"POSITION", addFloatAccessor(document, batch.positions, "VEC3", kGltfArrayBuffer, true)});
    if (batch.hasNormals) {
        primitive.attributes.push_back(
            {"NORMAL", addFloatAccessor(document, batch.normals, "VEC3", kGltfArrayBuffer, false)});
    }
    // Coloured batches have no texels. textureCoordinates turns texel positions into coordinates
    // through the texture layout, so layOutTextures must have run on this geometry before addMesh.
    if (!batch.texels.empty()) {
        primitive.attributes.push_back(
            {"TEXCOORD_0", addFloatAccessor(document, textureCoordinates(builder, geometry, batch),
                                            "VEC2", kGltfArrayBuffer, false)});
    }
    if (batch.hasColours) {
        primitive.attributes.push_back({"COLOR_0", addFloatAccessor(document, batch.colours, "VEC3",
                                                                    kGltfArrayBuffer, false)});
    }
    // Each corner follows exactly one joint, with weights (1, 0, 0, 0). For example, 3 corners
    // give 12 floats with 1 at positions 0, 4 and 8. This assumes joints holds one entry per
    // corner.
    if (geometry.skinned) {
        primitive.attributes.push_back({"JOINTS_0", addJointAccessor(document, batch.joints)});
        std::vector<float> weights(batch.joints.size() * 4, 0.0f);
        for (size_t i = 0; i < batch.joints.size(); ++i) weights[i * 4] = 1.0f;
        primitive.attributes.push_back(
            {"WEIGHTS_0", addFloatAccessor(document, weights, "VEC4", kGltfArrayBuffer, false)});
    }
    primitive.indices = addIndexAccessor(document, batch.indices);
    primitive.material = materialOf(builder, batch.key);
    return primitive;
}

}  // namespace

// Triangles count toward the summary even when nothing is drawn. With no batches, no mesh is added
// and kGltfNone tells the caller to add no node. Otherwise the batches become primitives in
// BatchKey order, as the std::map sorts them.
int32_t addMesh(DocumentBuilder& builder, const ObjectGeometry& geometry, const std::string& name) {
    builder.out.summary.triangles += geometry.triangles;
    if (geometry.batches.empty()) return kGltfNone;
    GltfMesh mesh;
    mesh.name = name;
    for (const auto& [key, batch] : geometry.batches)
        mesh.primitives.push_back(addBatchPrimitive(builder, geometry, batch));
    builder.document.meshes.push_back(std::move(mesh));
    return int32_t(builder.document.meshes.size() - 1);
}

namespace {

// Adds one mesh's faces, or counts it as missing.
void addMeshFaces(DocumentBuilder& builder, int64_t meshIndex, const double offset[3],
                  uint16_t joint, ObjectGeometry& geometry) {
    // An index the level lacks (meshAt gives null) counts as a missing mesh and adds nothing. Only
    // found meshes count in summary.meshes, and their left-out faces are tallied per mesh.
    const Mesh* mesh = meshAt(&builder.level, meshIndex);
    if (mesh == nullptr) {
        ++builder.out.faults.missingMeshes;
        return;
    }
    MeshFaults faults;
    addMeshGeometry(builder.level, *mesh, offset, joint, geometry, faults);
    tallyMeshFaults(builder.out.faults.faces, *mesh, faults);
    ++builder.out.summary.meshes;
}

// The steps run in a fixed order: gather faces, reserve the buffer, lay out textures, then write
// the mesh, because the primitive's texture coordinates need the layout. Joint 0 is passed but
// plays no part, since the geometry is not skinned. A mesh with no drawable faces leaves only the
// top node.
void buildSingleMesh(DocumentBuilder& builder, int64_t meshIndex) {
    const double origin[3] = {0, 0, 0};
    ObjectGeometry geometry;
    geometry.batchByPage = builder.options.wholePages;
    addMeshFaces(builder, meshIndex, origin, 0, geometry);
    reserveBinary(builder, geometry, 0);
    layOutTextures(builder, {&geometry});
    const int32_t mesh = addMesh(builder, geometry, "mesh " + std::to_string(meshIndex));
    if (mesh == kGltfNone) return;
    GltfNode node;
    node.name = "mesh " + std::to_string(meshIndex);
    node.mesh = mesh;
    node.extras.push_back(extraNumber("mesh", meshIndex));
    builder.document.nodes.push_back(node);
    builder.document.nodes[0].children.push_back(int32_t(builder.document.nodes.size() - 1));
}

// Bytes the tracks take in the binary buffer: times, translations and rotations, padded views.
size_t trackBytes(const AnimationTracks& tracks, int32_t jointCount) {
    // Floats are 4 bytes. Each track makes one view for times, one for translations and one per
    // joint for rotations, each padded by at most 3 bytes. For example, 10 joints and 20 frames
    // give (20 + 60 + 800) × 4 + 12 × 3 = 3556.
    size_t bytes = 0;
    for (const AnimationTrack& track : tracks.tracks)
        bytes += (track.times.size() + track.translations.size() + track.rotations.size()) * 4 +
                 size_t(jointCount + 2) * 3;
    return bytes;
}

// The tracks are taken by reference because their translations are shifted in place; a second call
// on the same tracks would shift them twice.
void addAnimations(DocumentBuilder& builder, AnimationTracks& tracks, const Skeleton& skeleton) {
    const int32_t jointCount = int32_t(skeleton.joints.size());
    builder.out.faults.missingAnimations += tracks.missingAnimations;
    builder.out.faults.framesPastTable += tracks.framesPastTable;
    builder.out.faults.framesLeftOut += tracks.framesLeftOut;
    GltfDocument& document = builder.document;
    for (AnimationTrack& track : tracks.tracks) {
        GltfAnimation animation;
        animation.name = "Animation " + std::to_string(track.relative);
        animation.step = builder.options.step;
        // All channels of one animation share this key-time accessor.
        const int32_t times = addFloatAccessor(document, track.times, "SCALAR", kGltfNone, true);
        // A glTF translation channel replaces node 1's translation, which holds the root joint's
        // offset, so that offset is added to every frame's motion. Translations must hold frames ×
        // 3 floats.
        for (size_t k = 0; k < size_t(track.frames); ++k)
            for (int c = 0; c < 3; ++c)
                track.translations[k * 3 + c] += float(skeleton.joints[0].offset[c]);
        animation.channels.push_back(
            {1, "translation", times,
             addFloatAccessor(document, track.translations, "VEC3", kGltfNone, false)});
        // Rotations are stored joint by joint: joint j's frames × 4 floats start at j × frames ×
        // 4. With 20 frames, joint 2 starts at float 160, and its channel targets node 1 + j.
        const size_t perJoint = size_t(track.frames) * 4;
        for (int32_t j = 0; j < jointCount; ++j) {
            const auto first = track.rotations.begin() + std::ptrdiff_t(size_t(j) * perJoint);
            const std::vector<float> rotations(first, first + std::ptrdiff_t(perJoint));
            animation.channels.push_back(
                {1 + j, "rotation", times,
                 addFloatAccessor(document, rotations, "VEC4", kGltfNone, false)});
        }
        // The level's own animation number, rate, state and next animation ride along as extras,
        // while the name uses the number relative to the moveable.
        animation.extras = {extraNumber("animation", track.animation),
                            extraNumber("frameRate", track.frameRate),
                            extraNumber("stateId", track.stateId),
                            extraNumber("nextAnimation", track.nextAnimation)};
        document.animations.push_back(std::move(animation));
        builder.out.summary.animations.push_back(
            {"Animation " + std::to_string(track.relative), track.animation, track.frames});
    }
}

void buildMoveable(DocumentBuilder& builder, int32_t moveable) {
    // laraRemapTarget may pick another moveable, whose meshes and skeleton are then drawn instead.
    // Names and animations still come from `moveable`, and the substitute is recorded in the scene
    // extras.
    const int32_t drawn = laraRemapTarget(&builder.level, moveable, builder.options.laraRemap);
    const Moveable& record = *moveableAt(&builder.level, drawn);
    if (drawn != moveable)
        builder.document.sceneExtras.push_back(extraNumber("meshesOfMoveable", drawn));
    Skeleton skeleton;
    buildSkeleton(builder.level, record, skeleton);
    const int32_t jointCount = int32_t(skeleton.joints.size());
    builder.out.summary.joints = jointCount;
    // With no joints, the document keeps only its top node and no animations are added.
    if (jointCount == 0) return;

    GltfDocument& document = builder.document;
    // Joint j is node 1 + j; the common root, when one is needed, follows the joints.
    const int32_t commonRoot = skeleton.needsCommonRoot ? 1 + jointCount : kGltfNone;
    ObjectGeometry geometry;
    geometry.skinned = true;
    geometry.batchByPage = builder.options.wholePages;
    for (int32_t j = 0; j < jointCount; ++j) {
        const SkeletonJoint& joint = skeleton.joints[size_t(j)];
        GltfNode node;
        node.name = partName(builder.level, {ExportKind::Moveable, moveable},
                             "joint " + std::to_string(j));
        node.hasTranslation = true;
        for (int c = 0; c < 3; ++c) node.translation[c] = joint.offset[c];
        node.extras.push_back(extraNumber("mesh", joint.mesh));
        document.nodes.push_back(node);
        // The faces sit at the joint's rest position within the object and are weighted to joint
        // j.
        addMeshFaces(builder, joint.mesh, joint.restWorld, uint16_t(j), geometry);
    }
    if (commonRoot != kGltfNone) {
        GltfNode root;
        root.name = "origin";
        document.nodes.push_back(root);
        document.nodes[0].children.push_back(commonRoot);
    }
    // Children are linked only after every joint node exists. Joints without a parent hang from
    // the common root when there is one, else straight from the top node; all other joints hang
    // from node 1 + parent.
    for (int32_t j = 0; j < jointCount; ++j) {
        const int32_t parent = skeleton.joints[size_t(j)].parent;
        const int32_t parentNode =
            parent == kPoseOrigin ? (commonRoot != kGltfNone ? commonRoot : 0) : 1 + parent;
        document.nodes[size_t(parentNode)].children.push_back(1 + j);
    }

    AnimationTracks tracks;
    // Animations come from the requested moveable, not the remapped one.
    buildAnimationTracks(builder.level, moveable, jointCount, tracks);
    // The inverse bind matrices, one per joint and the common root.
    reserveBinary(builder, geometry,
                  trackBytes(tracks, jointCount) + size_t(jointCount + 1) * 64 + 3);
    layOutTextures(builder, {&geometry});
    const int32_t mesh = addMesh(
        builder, geometry, objectName(builder.level, ExportObject{ExportKind::Moveable, moveable}));
    if (mesh != kGltfNone) {
        GltfSkin skin;
        skin.name = "moveable " + std::to_string(moveable);
        // Vertices are stored in the rest pose in level units, so each joint's inverse bind matrix
        // undoes its rest position below the top node.
        std::vector<float> matrices;
        // glTF matrices are column-major, so the translation sits in elements 12 to 14: a rest
        // position of (0, -200, 50) gives (0, 200, -50).
        for (int32_t j = 0; j < jointCount; ++j) {
            skin.joints.push_back(1 + j);
            float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            for (int c = 0; c < 3; ++c)
                matrix[12 + c] = float(-skeleton.joints[size_t(j)].restWorld[c]);
            matrices.insert(matrices.end(), matrix, matrix + 16);
        }
        // The common root is appended after all joints, so joint j keeps skin index j, matching
        // the joint number stored per corner. The root has no rest offset to undo, hence the
        // identity matrix.
        if (commonRoot != kGltfNone) {
            skin.joints.push_back(commonRoot);
            const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            matrices.insert(matrices.end(), identity, identity + 16);
        }
        // The skeleton's root is the common root, else node 1, which is joint 0.
        skin.skeleton = commonRoot != kGltfNone ? commonRoot : 1;
        skin.inverseBindMatrices = addFloatAccessor(document, matrices, "MAT4", kGltfNone, false);
        document.skins.push_back(skin);

        GltfNode node;
        node.name = objectName(builder.level, ExportObject{ExportKind::Moveable, moveable}) +
                    " skinned mesh";
        node.mesh = mesh;
        // Each document gets at most this one skin, so its index is 0.
        node.skin = 0;
        // glTF ignores the transform of a node that carries a skinned mesh, so this node sits at
        // the scene root; its vertices follow the joints below the top node instead.
        document.nodes.push_back(node);
        document.sceneNodes.push_back(int32_t(document.nodes.size() - 1));
    }
    // Animations are added even when no faces were drawn, since they drive only the joint nodes.
    addAnimations(builder, tracks, skeleton);
}

}  // namespace

// Moveable, and any value outside the listed cases, yields "moveable".
const char* exportKindName(ExportKind kind) {
    switch (kind) {
        case ExportKind::Mesh: return "mesh";
        case ExportKind::StaticMesh: return "static";
        case ExportKind::Room: return "room";
        case ExportKind::Level: return "level";
        case ExportKind::Moveable: break;
    }
    return "moveable";
}

// A level document can always be built; every other kind needs its record to exist.
bool objectInLevel(const Level& level, ExportObject object) {
    switch (object.kind) {
        case ExportKind::Mesh: return meshAt(&level, object.index) != nullptr;
        case ExportKind::StaticMesh: return staticMeshAt(&level, object.index) != nullptr;
        case ExportKind::Room: return roomAt(&level, object.index) != nullptr;
        case ExportKind::Level: return true;
        case ExportKind::Moveable: break;
    }
    return moveableAt(&level, object.index) != nullptr;
}

// A null array counts as zero records. Room 9 in a level with one room reads "room 9 is out of
// range (the level has room 0 only)"; with 12 moveables the tail reads "(the level has moveables 0
// to 11)".
std::string objectRangeMessage(const Level& level, ExportObject object) {
    const char* one = "moveable";
    const char* several = "moveables";
    int64_t count = level.moveables != nullptr ? level.moveableCount : 0;
    if (object.kind == ExportKind::Mesh) {
        one = "mesh";
        several = "meshes";
        count = level.meshes != nullptr ? level.meshCount : 0;
    } else if (object.kind == ExportKind::StaticMesh) {
        one = "static mesh";
        several = "static meshes";
        count = level.staticMeshes != nullptr ? level.staticMeshCount : 0;
    } else if (object.kind == ExportKind::Room) {
        one = "room";
        several = "rooms";
        count = level.rooms != nullptr ? level.roomCount : 0;
    }
    std::string text = std::string(one) + " " + std::to_string(object.index) + " is out of range ";
    if (count == 0) return text + "(the level has no " + several + ")";
    if (count == 1) return text + "(the level has " + one + " 0 only)";
    return text + "(the level has " + several + " 0 to " + std::to_string(count - 1) + ")";
}

bool buildObjectDocument(const Level& level, ExportObject object, const ExportOptions& options,
                         GltfDocument& document, ObjectExport& out, PageImages* pages) {
    // Both outputs are reset first, so a false return leaves them empty.
    out = ObjectExport{};
    document = GltfDocument{};
    if (!objectInLevel(level, object)) return false;
    // Without a shared cache, pages are encoded into ownPages for this call only. PageImage holds
    // its PNG as shared bytes, so a document that refers to one keeps it alive after ownPages is
    // gone.
    PageImages ownPages;
    DocumentBuilder builder{level, options, pages != nullptr ? *pages : ownPages, out, {}, {}, kGltfNone,
                            {}, {}};
    out.summary.object = object;
    if (const ObjectName* name = exportObjectName(level, object)) {
        out.summary.name = name->name;
        out.summary.nameKind = name->kind;
    }
    // The top node must come first so that it is node 0.
    addTopNode(builder, objectName(level, object));
    builder.document.sceneName = objectName(level, object);
    GltfExtras& extras = builder.document.sceneExtras;
    extras.push_back(extraText("kind", exportKindName(object.kind)));
    if (object.kind != ExportKind::Level) extras.push_back(extraNumber("index", object.index));
    switch (object.kind) {
        case ExportKind::Mesh: buildSingleMesh(builder, object.index); break;
        case ExportKind::StaticMesh: {
            // objectInLevel has confirmed the record exists, so this dereference and the
            // moveable's below are backed. A static mesh draws the mesh its record names.
            const StaticMesh& record = *staticMeshAt(&level, object.index);
            out.summary.objectId = record.objectId;
            extras.push_back(extraNumber("objectId", record.objectId));
            extras.push_back(extraNumber("mesh", record.mesh));
            buildSingleMesh(builder, record.mesh);
            break;
        }
        case ExportKind::Moveable: {
            const Moveable& record = *moveableAt(&level, object.index);
            out.summary.objectId = record.objectId;
            extras.push_back(extraNumber("objectId", record.objectId));
            buildMoveable(builder, int32_t(object.index));
            break;
        }
        case ExportKind::Room:
        case ExportKind::Level: buildRoomDocument(builder, object); break;
    }
    extras.push_back(extraNumber("generation", level.generation));
    document = std::move(builder.document);
    placeSharedBytes(document);
    return true;
}

bool exportObject(const Level& level, ExportObject object, const ExportOptions& options,
                  ObjectExport& out, PageImages* pages) {
    GltfDocument document;
    if (!buildObjectDocument(level, object, options, document, out, pages)) return false;
    // out.glb is filled only on success; buildObjectDocument leaves it empty.
    out.glb = glbBytes(document);
    return true;
}

bool exportObjectToFile(const Level& level, ExportObject object, const ExportOptions& options,
                        const std::string& path, std::string& message) {
    ObjectExport result;
    // The summary is discarded, and no shared page cache is used.
    return exportObjectToFile(level, object, options, path, message, result, nullptr);
}

bool exportObjectToFile(const Level& level, ExportObject object, const ExportOptions& options,
                        const std::string& path, std::string& message, ObjectExport& out,
                        PageImages* pages) {
    GltfDocument document;
    // Building fails only for an object the level lacks, so the range message explains the
    // failure.
    if (!buildObjectDocument(level, object, options, document, out, pages)) {
        message = objectRangeMessage(level, object);
        return false;
    }
    GlbPieces glb = glbPieces(document);
    // The GLB head is prepended to the buffer so that one contiguous block goes to the file.
    glb.buffer.insert(glb.buffer.begin(), {glb.head.data(), glb.head.size()});
    // On a write failure, message is whatever writeFileAtomically set; on success it becomes the
    // faults report.
    if (!writeFileAtomically(path, glb.buffer, message)) return false;
    message = formatExportFaults(out.faults);
    return true;
}

// Everything up to the last path separator is dropped, then the extension. "CUT1.TR2" becomes
// "CUT1"; a name whose only dot leads, like ".tr2", is kept whole; null gives "".
std::string levelBaseName(const char* levelPath) {
    std::string name = levelPath != nullptr ? levelPath : "";
    const size_t slash = name.find_last_of(kPathSeparators);
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

std::string exportFileName(const char* levelPath, ExportKind kind, int64_t index,
                           const char* extension) {
    // For example, "CUT1.TR2", moveable 7 and ".glb" give "CUT1-moveable7.glb".
    return levelBaseName(levelPath) + "-" + objectFileStem({kind, index}, {}) + extension;
}

std::string objectFileStem(ExportObject object, const ExportOptions& options) {
    if (object.kind == ExportKind::Level) return options.alternates ? "level-alternates" : "level";
    // The kind name and number run together: static mesh 12 is "static12".
    return exportKindName(object.kind) + std::to_string(object.index);
}

std::string objectFileStem(const Level& level, ExportObject object, const ExportOptions& options) {
    // A moveable named "Wolf" gives "moveable7-wolf"; a name that reduces to nothing adds no
    // suffix.
    std::string stem = objectFileStem(object, options);
    if (const ObjectName* name = exportObjectName(level, object)) {
        const std::string part = fileNamePart(name->name);
        if (!part.empty()) stem += "-" + part;
    }
    return stem;
}

std::string fileNamePart(const std::string& name) {
    std::string part;
    // ASCII letters become lower case and digits stay. Any other byte, non-ASCII ones included,
    // becomes a single hyphen between kept characters, never leading or trailing: "Lara's Home 2"
    // gives "lara-s-home-2".
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            part += c;
        } else if (byte >= 'A' && byte <= 'Z') {
            part += char(byte - 'A' + 'a');
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') part.pop_back();
    return part;
}

const ObjectName* exportObjectName(const Level& level, ExportObject object) {
    // Moveables are named by their object id under the level's generation; a missing moveable has
    // no name.
    if (object.kind == ExportKind::Moveable) {
        const Moveable* moveable = moveableAt(&level, object.index);
        return moveable != nullptr ? objectNameOf(level.generation, moveable->objectId) : nullptr;
    }
    // The names are those of moveable, sprite and item ids; a static mesh's id counts something
    // else, and has no common name here.
    return nullptr;
}
