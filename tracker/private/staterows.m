function row = staterows()
% The rows of a particle's state, named once: centre x and y (full-frame
% pixels, from 1), velocity, the half-sides a (along the angle) and b of
% its rectangle, which are also the half-axes of its inscribed ellipse,
% and the angle in radians.
row.x = 1;
row.y = 2;
row.vx = 3;
row.vy = 4;
row.a = 5;
row.b = 6;
row.angle = 7;
row.count = 7;
row.centre = [row.x row.y];
row.velocity = [row.vx row.vy];
row.axes = [row.a row.b];
row.shape = [row.a row.b row.angle];
end
