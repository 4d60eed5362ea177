// A stand-in for the browser's Web Audio, enough for SDL's Emscripten audio driver to open a
// device under node: a context at 44.1 kHz whose script processor is never called. The program
// that uses it only decodes; nothing is played.
globalThis.AudioContext = class {
  constructor() {
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = {};
  }
  createScriptProcessor() {
    return { connect() {}, disconnect() {}, onaudioprocess: null };
  }
  resume() { return Promise.resolve(); }
  suspend() { return Promise.resolve(); }
  close() { return Promise.resolve(); }
};
// No microphone either: SDL asks the navigator for one while it looks for audio devices.
if (typeof globalThis.navigator === 'undefined') globalThis.navigator = {};
// and a document where the context's resumption on a first touch would be armed.
if (typeof globalThis.document === 'undefined') {
  globalThis.document = { addEventListener() {}, removeEventListener() {}, getElementById() { return null; } };
}
