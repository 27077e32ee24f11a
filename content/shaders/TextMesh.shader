{
  "name": "TextMesh",
  "queue": "Transparent",
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "transparent"},
  "passes": [
    {"name": "Forward", "vertex": "TextMesh.vert", "fragment": "TextMesh.frag", "blend": "Alpha", "cull": "Off", "zWrite": false}
  ]
}
