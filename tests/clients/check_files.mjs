// The client checks of the exporter's files, over the fixtures that run_fixtures.sh leaves in
// FOLDER (one folder per level: the level's expected.json, page<N>.rgba as OpenGL holds the
// uploaded pages, poses.json for the demo levels, and the exports: moveables, static meshes and
// rooms in plain/, (with --remap --step) remap/ and (with --whole-pages) whole/, every mesh in
// meshes/):
//   node check_files.mjs validator FOLDER  the Khronos validator: no errors and no warnings
//   node check_files.mjs reader FOLDER     glTF Transform and pngjs agree with the level
//   node check_files.mjs pose FOLDER       three.js's animation mixer poses as the viewer does, at
//                                          stored frames and blended between them
// Prints one line per failure and a closing count; exits 1 when anything failed.
import fs from 'node:fs';
import path from 'node:path';
import validator from 'gltf-validator';
import { NodeIO } from '@gltf-transform/core';
import { ALL_EXTENSIONS } from '@gltf-transform/extensions';
import { PNG } from 'pngjs';
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

const [mode, folder] = process.argv.slice(2);
let passed = 0;
let failed = 0;
function expect(condition, what) {
  if (condition) {
    passed++;
  } else {
    failed++;
    console.log('FAIL ' + what);
  }
}

const levels = fs.readdirSync(folder).filter((name) => fs.existsSync(path.join(folder, name, 'expected.json'))).sort();
const variants = ['plain', 'remap', 'whole', 'meshes'];
function glbFiles(level, variant) {
  const dir = path.join(folder, level, variant);
  return fs.readdirSync(dir).filter((name) => name.endsWith('.glb')).sort().map((name) => path.join(dir, name));
}
const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));

async function checkValidator() {
  for (const level of levels) {
    for (const variant of variants) {
      for (const file of glbFiles(level, variant)) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), { maxIssues: 20 });
        const issues = report.issues.messages.filter((m) => m.severity <= 1).map((m) => `${m.code} at ${m.pointer}`);
        expect(report.issues.numErrors === 0 && report.issues.numWarnings === 0,
          `${file}: ${report.issues.numErrors} errors, ${report.issues.numWarnings} warnings: ${issues.join('; ')}`);
        if (report.issues.numInfos > 0) console.log(`info ${file}: ${report.issues.messages.filter((m) => m.severity === 2).map((m) => m.code).join(', ')}`);
      }
    }
  }
}

function pageTexels(level, page) {
  return fs.readFileSync(path.join(folder, level, `page${page}.rgba`));
}

function samePixels(png, texels) {
  const image = PNG.sync.read(png);
  return image.width === 256 && image.height === 256 && Buffer.compare(image.data, texels) === 0;
}

async function checkReader() {
  const io = new NodeIO().registerExtensions(ALL_EXTENSIONS);
  for (const level of levels) {
    const expected = readJson(path.join(folder, level, 'expected.json'));
    for (const variant of variants) {
      const files = glbFiles(level, variant);
      expect(files.length === Object.keys(expected[variant]).length, `${level}/${variant}: ${files.length} files`);
      for (const file of files) {
        const want = expected[variant][path.basename(file)];
        const document = await io.read(file);
        const root = document.getRoot();
        const skins = root.listSkins();
        const joints = skins.length ? skins[0].listJoints().filter((joint) => joint.getName() !== 'origin').length : 0;
        expect(joints === want.joints, `${file}: ${joints} joints, the level has ${want.joints} meshes`);
        const animations = root.listAnimations();
        expect(animations.length === want.frames.length, `${file}: ${animations.length} animations, the panel offers ${want.frames.length}`);
        animations.forEach((animation, n) => {
          const counts = new Set(animation.listSamplers().map((sampler) => sampler.getInput().getCount()));
          expect(counts.size === 1 && counts.has(want.frames[n]), `${file}: animation ${n} has ${[...counts]} keyframes, the level ${want.frames[n]} frames`);
        });
        let triangles = 0;
        for (const mesh of root.listMeshes()) {
          for (const primitive of mesh.listPrimitives()) triangles += primitive.getIndices().getCount() / 3;
        }
        expect(triangles === want.triangles, `${file}: ${triangles} triangles, the level draws ${want.triangles}`);
        if (want.rooms !== undefined) {
          // Rooms: the nodes of each kind the exporter marks in their extras.
          const kinds = {};
          for (const node of root.listNodes()) {
            const kind = node.getExtras().kind;
            if (kind) kinds[kind] = (kinds[kind] || 0) + 1;
          }
          for (const kind of ['rooms', 'statics', 'items']) {
            const found = kinds[{ rooms: 'room', statics: 'static', items: 'item' }[kind]] || 0;
            expect(found === want[kind], `${file}: ${found} ${kind}, Room mode draws ${want[kind]}`);
          }
        }
        const textures = root.listTextures();
        if (variant === 'whole') {
          for (const texture of textures) {
            const page = Number(texture.getName().replace('page ', ''));
            expect(samePixels(Buffer.from(texture.getImage()), pageTexels(level, page)), `${file}: page ${page} differs from the uploaded texels`);
          }
        } else {
          expect(textures.length <= 1, `${file}: ${textures.length} images, not one atlas`);
        }
        if (variant === 'plain') await checkAtlas(io, level, file, document);
      }
      // The pages written beside the objects.
      for (const name of fs.readdirSync(path.join(folder, level, variant)).filter((n) => /^page\d+\.png$/.test(n))) {
        const page = Number(name.slice(4, -4));
        expect(samePixels(fs.readFileSync(path.join(folder, level, variant, name)), pageTexels(level, page)), `${level}/${variant}/${name} differs from the uploaded texels`);
      }
    }
  }
}

// The texels under each triangle of a file with an atlas equal the page texels under the same
// triangle of the file with whole pages: the triangles of each mesh are matched by their corners'
// positions, and points inside them sampled through both texture coordinates.
const kInside = [[0.31, 0.33, 0.36], [0.77, 0.121, 0.109], [0.113, 0.791, 0.096],
  [0.097, 0.118, 0.785], [0.443, 0.451, 0.106], [0.102, 0.447, 0.451], [0.458, 0.099, 0.443]];

function trianglesOf(document) {
  const byMesh = new Map();
  for (const mesh of document.getRoot().listMeshes()) {
    const triangles = [];
    for (const primitive of mesh.listPrimitives()) {
      const uv = primitive.getAttribute('TEXCOORD_0');
      if (!uv) continue;
      const material = primitive.getMaterial();
      const texture = material && material.getBaseColorTexture();
      const image = texture ? PNG.sync.read(Buffer.from(texture.getImage())) : null;
      const position = primitive.getAttribute('POSITION');
      const indices = primitive.getIndices();
      for (let t = 0; t < indices.getCount(); t += 3) {
        const corners = [0, 1, 2].map((c) => indices.getScalar(t + c));
        triangles.push({
          key: corners.map((v) => position.getElement(v, []).join(',')).join(';'),
          uv: corners.map((v) => uv.getElement(v, [])),
          image,
        });
      }
    }
    byMesh.set(mesh.getName(), triangles);
  }
  return byMesh;
}

function texelUnder(triangle, weights) {
  const u = weights.reduce((sum, w, c) => sum + w * triangle.uv[c][0], 0) * triangle.image.width;
  const v = weights.reduce((sum, w, c) => sum + w * triangle.uv[c][1], 0) * triangle.image.height;
  // A point on the line between two texels may round to either.
  if (Math.abs(u - Math.round(u)) < 1e-3 || Math.abs(v - Math.round(v)) < 1e-3) return null;
  const at = (Math.floor(v) * triangle.image.width + Math.floor(u)) * 4;
  return triangle.image.data.subarray(at, at + 4).join(',');
}

async function checkAtlas(io, level, file, atlasDocument) {
  const wholeFile = path.join(folder, level, 'whole', path.basename(file));
  const whole = trianglesOf(await io.read(wholeFile));
  let sampled = 0;
  let wrong = 0;
  for (const [mesh, triangles] of trianglesOf(atlasDocument)) {
    const candidates = new Map();
    for (const triangle of whole.get(mesh) || []) {
      if (!candidates.has(triangle.key)) candidates.set(triangle.key, []);
      candidates.get(triangle.key).push(triangle);
    }
    for (const triangle of triangles) {
      // Faces that share their corners' places may differ in texture: any of them may match.
      const matches = (candidates.get(triangle.key) || []).some((page) => kInside.every((weights) => {
        const expected = texelUnder(page, weights);
        return expected === null || texelUnder(triangle, weights) === expected;
      }));
      sampled++;
      if (!matches) wrong++;
    }
  }
  expect(sampled > 0 || whole.size === 0, `${file}: no textured triangle to sample`);
  expect(wrong === 0, `${file}: ${wrong} of ${sampled} triangles sample other texels in the atlas than on their page`);
}

// three.js in node: GLTFLoader asks for `self` and decodes images with createImageBitmap; this
// stand-in only reports the PNG's size, which is all a pose needs.
globalThis.self = globalThis;
globalThis.createImageBitmap = async (blob) => {
  const header = new DataView(await blob.arrayBuffer());
  return { width: header.getUint32(16), height: header.getUint32(20), close() {} };
};

function loadThree(file) {
  const bytes = fs.readFileSync(file);
  const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  return new Promise((resolve, reject) => new GLTFLoader().parse(buffer, '', resolve, reject));
}

async function checkPose() {
  const tolerance = 1e-3;
  for (const level of levels) {
    const posesFile = path.join(folder, level, 'poses.json');
    if (!fs.existsSync(posesFile)) continue;
    const poses = readJson(posesFile);
    for (const variant of Object.keys(poses)) {
      const loaded = new Map();
      for (const pose of poses[variant]) {
        const file = path.join(folder, level, variant, pose.file);
        if (!loaded.has(file)) loaded.set(file, await loadThree(file));
        const gltf = loaded.get(file);
        // Node 0 is the top node; joint j is node 1 + j.
        const top = await gltf.parser.getDependency('node', 0);
        const mixer = new THREE.AnimationMixer(gltf.scene);
        const clip = gltf.animations[pose.animation];
        const action = mixer.clipAction(clip);
        action.setLoop(THREE.LoopOnce, 1);
        action.clampWhenFinished = true;
        action.play();
        // At a stored frame, the key's time as the file stores it; between frames, the time the
        // viewer's game-speed playback had reached when it drew the pose.
        mixer.setTime(pose.time);
        gltf.scene.updateMatrixWorld(true);
        const toLevel = top.matrixWorld.clone().invert();
        let worst = 0;
        for (const [joint, glMatrix] of pose.matrices.entries()) {
          const bone = await gltf.parser.getDependency('node', 1 + joint);
          const matrix = toLevel.clone().multiply(bone.matrixWorld).elements;
          for (let i = 0; i < 16; i++) worst = Math.max(worst, Math.abs(matrix[i] - glMatrix[i]));
        }
        expect(worst <= tolerance, `${file}: animation ${pose.animation} frame ${pose.frame} at ${pose.time} s: joints off by ${worst}`);
        mixer.stopAllAction();
        mixer.uncacheRoot(gltf.scene);
      }
    }
  }
}

const checks = { validator: checkValidator, reader: checkReader, pose: checkPose };
if (!checks[mode] || !folder) {
  console.error('usage: node check_files.mjs validator|reader|pose FOLDER');
  process.exit(2);
}
await checks[mode]();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 || passed === 0 ? 1 : 0);
