{
  "name": "Lit",
  "queue": "Geometry",
  "keywords": ["USE_VERTEX_COLOR", "USE_PAINT_MASK", "USE_RIM", "USE_VERTEX_LIGHTING"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MainTex_ST": [1, 1, 0, 0],
    "_MaskTexture": "clear",
    "_ToonStep": 0.1,
    "_ToonSoftness": 0.15,
    "_ShadeStrength": 0.35,
    "_RimStrength": 0.15
  },
  "passes": [
    {"name": "Forward", "vertex": "Lit.vert", "fragment": "Lit.frag", "blend": "Off", "cull": "Back", "zTest": "LEqual", "zWrite": true}
  ]
}
