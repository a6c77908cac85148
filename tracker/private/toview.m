function [p, shapes] = toview(view, p, shapes)
% Full-frame positions (rows x and y) and shapes (rows a, b, angle) on the
% grid of a reduced view: block X covers the full pixels f(X-1)+1 to fX,
% so its centre lies at f X - (f-1)/2, and the view starts after OFFSET
% blocks. Lengths shrink f times; angles stay.
p = (p + (view.f - 1) / 2) / view.f - view.offset;
if nargin > 2
  shapes(1:2, :) = shapes(1:2, :) / view.f;
end
end
