{
  "name": "PostProcessMox",
  "queue": "Overlay",
  "keywords": ["BLOOM", "BLUR", "CHROMA", "LUT", "FILTER", "SHARPEN", "DISTORTION"],
  "properties": {
    "_MaskTex": "white",
    "_BloomColor": [1, 1, 1, 1],
    "_BloomDiffuse": 1,
    "_BloomData": [0, 0, 0, 100000],
    "_BlurAmount": 1,
    "_LutAmount": 0,
    "_Color": [1, 1, 1, 1],
    "_Contrast": 1,
    "_Brightness": 0,
    "_Saturation": 1,
    "_CentralFactor": 1,
    "_SideFactor": 0,
    "_Offset": 0,
    "_FishEye": 0,
    "_LensDistortion": 0,
    "_VignetteColor": [0, 0, 0, 1],
    "_VignetteAmount": 1,
    "_VignetteSoftness": 0.999
  },
  "passes": [
    {"name": "BlurStep", "vertex": "Blit.vert", "fragment": "PostProcessMoxBlur.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false},
    {"name": "Composite", "vertex": "Blit.vert", "fragment": "PostProcessMoxComposite.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
