{
  "name": "TexturePaint",
  "queue": "Overlay",
  "properties": {"_MainTex": "transparent", "_PrepareUV": 0, "_PainterPosition": [0, 0, 0, 0], "_Hardness": 0.5,
                 "_Strength": 1, "_Radius": 0.1, "_PainterColor": [1, 0, 0, 1]},
  "passes": [
    {"name": "Paint", "vertex": "TexturePaint.vert", "fragment": "TexturePaint.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
